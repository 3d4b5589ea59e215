// The "Taratura" section of the tolerance window: the trimming plan of
// model/trim.h for the target the person picks (B, and so Q, or fo), the
// setting resolution and the trimmer's tolerance, on the boards of the last
// complete Monte Carlo run (the same runs and seed), accepted against the
// same targets. The candidates are shown best first with the sentence about
// the best and the one about the oscillating boards; "Usa questo piano"
// hands the chosen plan to the bill of materials and the report.
//
// The plan runs on a worker thread with its own progress bar and "Annulla";
// a cancel keeps the last complete plan. Object names: trimTarget,
// trimResolution, trimTrimmerTolerance, trimRun, trimProgress, trimCancel,
// trim<rank><column> (rank 1 .. 5, columns Part, Fixed, Trimmer, Range,
// Yield, Unreachable, Other), trimBestText, trimOscillatingText, trimUse.
#pragma once

#include "bom.h"
#include "report.h"
#include "trim.h"
#include "workrow.h"

#include <QFutureWatcher>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vorquel::ui {

class TrimPanel : public QWidget {
    Q_OBJECT

public:
    explicit TrimPanel(QWidget* parent = nullptr);
    ~TrimPanel() override;

    // The boards the plan is made on: the Monte Carlo's settings and the
    // centre of its acceptance window.
    void setBasis(const ToleranceSettings& settings, double foTarget, double BTarget);
    // No run to plan on (the results are cleared): the plan shown goes too,
    // as it was made on other boards. A plan chosen for the bill of
    // materials stays chosen.
    void clearBasis();

    // The texts of the section's settings: trimTarget ("B" or "fo"),
    // trimResolution, trimTrimmerTolerance.
    std::map<std::string, std::string> settingsTexts() const;
    void setSettingsTexts(const std::map<std::string, std::string>& texts);

    bool running() const;
    void cancelRun();
    void runPlan();

    const std::optional<TrimPlan>& plan() const { return m_plan; }
    // The plan "Usa questo piano" chose, for the bill of materials.
    const std::optional<BomTrim>& chosen() const { return m_chosen; }

    // The candidates and the sentences as shown; nothing before a plan.
    std::vector<ReportBlock> reportBlocks() const;

signals:
    void settingsChanged();
    // "Usa questo piano": the best candidate as the fixed part and the trimmer.
    void planChosen();
    // A plan ended: complete, or cancelled with the last plan kept.
    void planFinished(bool complete);

private:
    void showProgress();
    void planDone();
    void showPlan(const TrimPlan& plan, const TrimSettings& trim);
    QString percent(double x) const;

    std::string m_separator;
    std::optional<ToleranceSettings> m_basis;
    double m_foTarget = 0, m_BTarget = 0;
    TrimSettings m_running;
    std::optional<TrimPlan> m_plan;
    TrimSettings m_planSettings;
    std::optional<BomTrim> m_chosen;
    std::unique_ptr<RunControl> m_control;
    QFutureWatcher<TrimPlan> m_watcher;
    QTimer* m_progressTimer = nullptr;

    QComboBox* m_target = nullptr;
    QLineEdit* m_resolution = nullptr;
    QLineEdit* m_trimmerTolerance = nullptr;
    QPushButton* m_run = nullptr;
    WorkRow m_work;
    QLabel* m_best = nullptr;
    QLabel* m_oscillating = nullptr;
    QPushButton* m_use = nullptr;
};

} // namespace vorquel::ui
