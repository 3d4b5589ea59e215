#include "message.h"

#include "language.h"

#include <QLineEdit>
#include <QMessageBox>

namespace vorquel::ui {

namespace {

MessageSink& sink()
{
    static MessageSink current;
    return current;
}

std::size_t& shownCount()
{
    static std::size_t count = 0;
    return count;
}

} // namespace

void showMessage(QWidget* parent, const QString& text)
{
    ++shownCount();
    if (sink()) {
        sink()(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vorquel"), text, QMessageBox::Ok, parent);
    box.exec();
}

void showMessage(QWidget* parent, std::string_view text)
{
    showMessage(parent, translated(text));
}

void setMessageSink(MessageSink newSink)
{
    sink() = std::move(newSink);
}

std::size_t shownMessages()
{
    return shownCount();
}

void backToField(QLineEdit* field)
{
    // After the modal box has closed: the window gives the focus back to its
    // focus widget when it is active again.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

FocusAfterMessage::~FocusAfterMessage()
{
    if (shownMessages() != m_shown)
        backToField(m_field);
}

} // namespace vorquel::ui
