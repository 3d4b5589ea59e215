// FormTolerance, "Tolleranze": how the circuit in the verification fields
// behaves when each of its seven parts is off by up to its tolerance - a
// Monte Carlo analysis (yield, share of oscillators, statistics of fo, B, A
// and Q, histograms and the envelope of |Vo/Vi|) and the 128-corner worst
// case.
//
// The nominal circuit comes from a source function that checks the main
// window's verification fields with their usual messages (the session's
// checkedCircuit(), once the window follows one); the design's targets,
// when the circuit comes from the session's last design, from another, and
// the acceptance window is centred on them (else on the nominal circuit).
// The settings are read by tolerancefields.h; MonteCarlo() runs on a worker
// thread while a progress bar counts the runs, and "Annulla" stops it:
// results are shown only when a run is complete, and the last complete
// ones stay until the next. Under them stand where the window was centred,
// the analysed circuit and, when some runs oscillate, the parts that drive
// it (tolerancetexts.h); they turn grey, "Valore non aggiornato:
// ricalcola", once a setting or the circuit (read quietly by a probe: the
// session's circuit) differs from the analysed one. The settings' texts travel to and from
// the design file through settings() and setSettings(). The
// pictures (tolerancepictures.h) have the plots' context menu, Ctrl+S and
// Ctrl+E; reportSection() gives the last complete run for the PDF report.
// Under them, three sections: the sensitivities of the seven parts
// (sensitivitypanel.h), the trimming plan on the same runs (trimpanel.h)
// and the bill of materials (bompanel.h).
#pragma once

#include "toolwindow.h"
#include "tolerance.h"
#include "standard.h"
#include "tolerancefields.h"

#include <QFutureWatcher>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vorquel::ui {

class BomPanel;
class SensitivityPanel;
class TolerancePictures;
class TrimPanel;

class FormTolerance : public ToolWindow {
    Q_OBJECT

public:
    static constexpr const char* FileSection = "tolerance";

    explicit FormTolerance(QWidget* parent = nullptr);
    ~FormTolerance() override;

    // Gives the nominal circuit, or nothing after it showed a message.
    using NominalSource = std::function<std::optional<Parts>()>;
    void setNominalSource(NominalSource source) { m_nominal = std::move(source); }
    // The design's fo and B when the nominal circuit comes from a design;
    // nothing for parts typed into the verification fields.
    using TargetSource = std::function<std::optional<Targets>(const Parts& nominal)>;
    void setTargetSource(TargetSource source) { m_targets = std::move(source); }
    // The circuit the fields hold now, without a message; nothing when they
    // hold none. Read whenever staleness is checked.
    void setCircuitProbe(NominalSource probe) { m_probe = std::move(probe); }
    // A setting or the circuit may have changed: greys the shown results
    // that no longer match their run, or makes them current again.
    void refreshStale();
    // The nominal circuit: the session's checked verification fields (and
    // they become its circuit); the targets: its last design's while its
    // circuit is from that design; the probe: its circuit, followed.
    void follow(Session& session) override;

    // The settings as texts (field name -> text, "toleranceSpread" -> name).
    Settings settings() const override;
    // Puts the texts into the fields; a missing name takes its default and
    // unknown names are passed over.
    void setSettings(const Settings& texts) override;

    bool running() const;
    // Cancels a run and waits for the worker.
    void cancelRun();
    void stopWork() override { cancelRun(); }

    // The settings, the results and the pictures of the last complete run
    // as the window shows them; nothing before one.
    std::optional<ReportSection> reportSection() const override;
    const TolerancePictures* pictures() const { return m_pictures; }
    // The numbers behind the last complete run shown, nothing before one.
    const std::optional<ToleranceResult>& result() const { return m_result; }

signals:
    // A run ended: complete, or cancelled (the last complete results stay).
    void runFinished(bool complete);

private:
    void runTolerance();
    void showProgress();
    void runDone();
    void clearResults();
    void showResults(const ToleranceResult& r, const WorstCase& w);
    QList<QLabel*> resultLabels() const;
    QString figure(double x, const char* unit) const;
    // The spread as the combo box and the report name it; the design file
    // keeps SpreadName()'s word whatever the language.
    static QString spreadCaption(Spread spread);
    QString plainNumber(double x) const;

    NominalSource m_nominal, m_probe;
    TargetSource m_targets;
    std::string m_separator;
    ToleranceSettings m_running; // of the run going
    Settings m_runningTexts;
    ToleranceSettings m_settings; // of the run shown
    Settings m_shownTexts;
    std::optional<ToleranceResult> m_result; // the last complete run shown
    std::unique_ptr<RunControl> m_control;
    QFutureWatcher<ToleranceResult> m_watcher;
    QTimer* m_progressTimer = nullptr;

    std::map<std::string, QLineEdit*, std::less<>> m_fields;
    QComboBox* m_spread = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_warning = nullptr;
    QLabel* m_centre = nullptr;
    QLabel* m_circuit = nullptr;
    TolerancePictures* m_pictures = nullptr;
    SensitivityPanel* m_sensitivity = nullptr;
    TrimPanel* m_trim = nullptr;
    BomPanel* m_bom = nullptr;
};

} // namespace vorquel::ui
