/*
 * Keeps a tool window alive while it is hidden and shown, and fits it to the screen just before
 * its first showing.
 */
#include "toolwindow.h"

#include "screenfit.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vorquel::ui {

ToolWindow::ToolWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}

QPushButton* ToolWindow::closeButton(const char* objectName, QWidget* parent)
{
    auto* close = new QPushButton(tr("Chiudi"), parent);
    close->setObjectName(QString::fromLatin1(objectName));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    return close;
}

void ToolWindow::setVisible(bool visible)
{
    if (visible && !m_fitted) {
        // Set before the call, so a showing set off by the fitting would not fit again; later
        // showings keep the window's size.
        m_fitted = true;
        fitToScreen(this);
    }
    QWidget::setVisible(visible);
}

void ToolWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vorquel::ui
