// What the tests expect a shown text to look like: a number in one of the
// program's formats or the word for no value, and a text written with a
// point as the windows show it under the locale's separator, and the
// message constants as QStrings.
#pragma once

#include <QString>

#include <string_view>

namespace testing {

// A message constant of messages.h as the windows show it.
inline QString message(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text as the windows show it with the locale's decimal separator.
QString local(QString withPoint);

// A result or readout text is a number in one of the program's formats
// (with either separator) or the word for no value: never "nan", "inf" or
// stray characters.
bool showsNumberOrWord(const QString& text);

} // namespace testing
