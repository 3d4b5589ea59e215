// The row under a long piece of work in the tolerance window: a progress
// bar, "Annulla" and a status line, the first two shown only while the work
// runs. The Monte Carlo run and the trimming plan each have one.
#pragma once

#include <QString>

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace vorquel::ui {

struct WorkRow {
    QProgressBar* progress = nullptr; // <prefix>Progress
    QPushButton* cancel = nullptr;    // <prefix>Cancel
    QLabel* status = nullptr;         // <prefix>Status

    // Shows or hides the bar and the button.
    void working(bool on) const;
};

// Adds the row to `into`, its widgets children of `parent`.
WorkRow AddWorkRow(QWidget* parent, QBoxLayout* into, const QString& prefix);

} // namespace vorquel::ui
