// FormTime, the "Risposta nel tempo" window: the step, impulse and
// tone-burst responses of the verification fields' circuit (with the Bode
// view's real amplifier when it is on), each with its peak, tau and
// settling times or its growth, and the "Poli e zeri" view with the root
// locus and, after a tolerance run, the poles of its boards.
//
// A ToolWindow (toolwindow.h): it follows the session's circuit and
// amplifier, and its last complete tolerance run, whose circuits it draws
// again with DrawParts() for the cloud. The window keeps what it shows in a
// TimeScene (timescene.h); its four plots (timeplot.h) are tabs, and the
// context menu and Ctrl+S / Ctrl+E save the tab in view as every other
// plot does (plotexport.h). The burst's cycles and the span are typed
// here, with their own messages, and stored as texts in the design file's
// "time" section (settings()). It gives the PDF report its section with
// all four plots.
#pragma once

#include "exportable.h"
#include "reportsection.h"
#include "timescene.h"
#include "toolwindow.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;

namespace vorquel::ui {

class TimePlot;

class FormTime : public ToolWindow {
    Q_OBJECT

public:
    static constexpr const char* FileSection = "time";

    explicit FormTime(QWidget* parent = nullptr);
    ~FormTime() override;

    // Works out and draws this circuit afresh.
    void setCircuit(const Circuit& circuit, const std::optional<Amplifier>& amplifier);
    // The parts of a tolerance run's boards (up to TimeScene::MaxBoards), or none.
    void setBoards(const std::vector<Parts>& boards);

    const TimeScene& scene() const { return m_scene; }
    TimePlot* plot(std::optional<TimeInput> input) const;
    // The plot of the tab in view.
    const TimePlot& currentPlot() const;

    // "cicli" and "intervallo" as typed; a missing one takes its default
    // (10, empty: automatic). Texts that do not read keep the defaults.
    Settings settings() const override;
    void setSettings(const Settings& settings) override;

    std::optional<ReportSection> reportSection() const override;
    void follow(Session& session) override;

private:
    // Reads the two fields, with a message for the first that does not read.
    bool readSettings(int& cycles, std::optional<double>& span);
    void apply();
    void refresh();

    TimeScene m_scene;
    QTabWidget* m_tabs = nullptr;
    std::vector<TimePlot*> m_plots; // step, impulse, burst, poles
    QLabel* m_marks = nullptr;
    QLineEdit* m_cycles = nullptr;
    QLineEdit* m_span = nullptr;
    std::unique_ptr<ExportablePlot> m_export; // the tab in view
};

} // namespace vorquel::ui
