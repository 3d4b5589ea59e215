/*
 * Builds a row of progress bar, cancel button and status label for a caller's layout, and shows or
 * hides the first two as work starts and ends; connecting the button and filling in progress and
 * status are left to the caller.
 */
#include "workrow.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace vorquel::ui {

// The status label is left alone, so a closing message can stay after the bar has gone.
void WorkRow::working(bool on) const
{
    progress->setVisible(on);
    cancel->setVisible(on);
}

WorkRow AddWorkRow(QWidget* parent, QBoxLayout* into, const QString& prefix)
{
    WorkRow row;
    auto* layout = new QHBoxLayout;
    // Qt's parent owns the three widgets; the returned WorkRow holds plain pointers and may be
    // copied freely, but is valid only as long as they live.
    row.progress = new QProgressBar(parent);
    row.progress->setObjectName(prefix + QStringLiteral("Progress"));
    row.cancel = new QPushButton(QCoreApplication::translate("vorquel::ui::WorkRow", "Annulla"), parent);
    row.cancel->setObjectName(prefix + QStringLiteral("Cancel"));
    row.status = new QLabel(parent);
    row.status->setObjectName(prefix + QStringLiteral("Status"));
    layout->addWidget(row.progress, 1);
    layout->addWidget(row.cancel);
    layout->addWidget(row.status, 1);
    into->addLayout(layout);
    // Hidden explicitly, so that showing the parent later does not bring the bar and button up.
    row.working(false);
    return row;
}

} // namespace vorquel::ui
