// The one way Vorquel shows a message to the user: a modal box titled
// "Vorquel" with the text and one OK button. Every window and tool calls
// showMessage(); a sink set with setMessageSink() takes the texts instead
// of the box, which is how the tests and the soak catch them.
#pragma once

#include <QString>

#include <functional>
#include <string_view>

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

} // namespace vorquel::ui
