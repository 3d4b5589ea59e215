/*
 * Reads the decimal separator from the system locale, not from Qt's default QLocale.
 */
#include "uitext.h"

#include <QLocale>

namespace vorquel::ui {

std::string decimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace vorquel::ui
