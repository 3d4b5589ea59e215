// Where Qt's texts meet the standard-library texts of numtext/ and model/:
// the user's decimal separator and the UTF-8 conversions. The windows read
// the separator once, when they are made, and pass it to every format.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vorquel::ui {

// The decimal separator of the user's regional setting (LC_NUMERIC, LANG).
std::string decimalSeparator();

inline std::string toStd(const QString& s) { return s.toStdString(); }
inline QString fromStd(const std::string& s) { return QString::fromStdString(s); }
inline QString fromUtf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace vorquel::ui
