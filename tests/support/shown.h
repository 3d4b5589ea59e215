// What the tests expect a shown text to look like: a number in one of the
// program's formats or the word for no value, and a text written with a
// point as the windows show it under the locale's separator.
#pragma once

#include <QString>

namespace testing {

// A text as the windows show it with the locale's decimal separator.
QString local(QString withPoint);

// A result or readout text is a number in one of the program's formats
// (with either separator) or the word for no value: never "nan", "inf" or
// stray characters.
bool showsNumberOrWord(const QString& text);

} // namespace testing
