// The one way Vorquel shows a message to the user: a modal box titled
// "Vorquel" with the text and one OK button. Every window and tool calls
// showMessage(); a sink set with setMessageSink() takes the texts instead
// of the box, which is how the tests and the soak catch them. A message
// about a field hands the focus back to it (FocusAfterMessage).
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <string_view>

class QLineEdit;
class QWidget;

namespace vorquel::ui {

using MessageSink = std::function<void(const QString&)>;

// Shows the text in a modal box over parent, or hands it to the sink.
void showMessage(QWidget* parent, const QString& text);
// The same for a UTF-8 text (the message constants of messages.h).
void showMessage(QWidget* parent, std::string_view text);

// From now on every message goes to the sink; an empty sink brings the box
// back.
void setMessageSink(MessageSink sink);

// How many messages have been shown or handed to the sink so far.
std::size_t shownMessages();

// Gives the field the focus with its whole text selected, so the user can
// type the correction at once.
void backToField(QLineEdit* field);

// When a message is shown while the guard lives, the field it is about gets
// the focus back (backToField) as the guard goes.
class FocusAfterMessage {
public:
    explicit FocusAfterMessage(QLineEdit* field) : m_field(field), m_shown(shownMessages()) {}
    ~FocusAfterMessage();
    FocusAfterMessage(const FocusAfterMessage&) = delete;
    FocusAfterMessage& operator=(const FocusAfterMessage&) = delete;

private:
    QLineEdit* m_field;
    std::size_t m_shown;
};

} // namespace vorquel::ui
