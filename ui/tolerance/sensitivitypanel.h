// The "Sensibilità" section of the tolerance window: for each of the seven
// parts its relative sensitivities S^fo, S^B, S^Q and dA/d ln x, and its
// share of the spread of fo and of B under the tolerance settings, with the
// first-order sigma of fo and B beside the Monte Carlo's own, and the small
// schematic that names the parts.
//
// The numbers come from model/sensitivity.h; the window hands over the
// analysed circuit with its settings (showCircuit) and then the run's
// result (showMonteCarlo). Every value label has an object name:
// sensitivity<part><column> with the columns Fo, B, Q, A, ShareFo, ShareB
// (sensitivityR1Fo ... sensitivityRBShareB), and sensitivitySigmaFo,
// sensitivitySigmaB, sensitivityMonteCarloSigmaFo, sensitivityMonteCarloSigmaB.
#pragma once

#include "report.h"
#include "sensitivity.h"

#include <QWidget>

#include <string>

class QLabel;

namespace vorquel::ui {

class SensitivityPanel : public QWidget {
    Q_OBJECT

public:
    explicit SensitivityPanel(QWidget* parent = nullptr);

    void showCircuit(const Parts& parts, const Tolerances& tolerance, Spread spread);
    // The Monte Carlo's standard deviations of fo and B, hertz.
    void showMonteCarlo(double sigmaFo, double sigmaB);
    void clear();

    // The table and the sigmas as shown, and the schematic; nothing before a circuit.
    std::vector<ReportBlock> reportBlocks() const;

private:
    QLabel* label(const QString& name) const;
    QString number(double x, int digits) const;
    QString hertz(double x) const;

    std::string m_separator;
    bool m_shown = false;
};

} // namespace vorquel::ui
