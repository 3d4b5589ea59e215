#include "toolwindow.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vorquel::ui {

ToolWindow::ToolWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}

QPushButton* ToolWindow::closeButton(const char* objectName, QWidget* parent)
{
    auto* close = new QPushButton(QStringLiteral("Chiudi"), parent);
    close->setObjectName(QString::fromLatin1(objectName));
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    return close;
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
