#include "message.h"

#include "uitext.h"

#include <QMessageBox>

namespace vorquel::ui {

namespace {

MessageSink& sink()
{
    static MessageSink current;
    return current;
}

} // namespace

void showMessage(QWidget* parent, const QString& text)
{
    if (sink()) {
        sink()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vorquel"), text, QMessageBox::Ok, parent);
    box.exec();
}

void showMessage(QWidget* parent, std::string_view text)
{
    showMessage(parent, fromUtf8(text));
}

void setMessageSink(MessageSink newSink)
{
    sink() = std::move(newSink);
}

} // namespace vorquel::ui
