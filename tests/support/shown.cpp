/*
 * Swaps points for the system locale's separator, and matches texts against one anchored pattern.
 */
#include "shown.h"

#include <QLocale>
#include <QRegularExpression>

namespace testing {

QString local(QString withPoint)
{
    return withPoint.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

bool showsNumberOrWord(const QString& text)
{
    // 1,5E-03 passes; 1E5 lacks the exponent's sign.
    static const QRegularExpression shown(
        QStringLiteral("^(-?[0-9]+([.,][0-9]+)?(E[+-][0-9]{2,3})?|non definito)$"));
    return shown.match(text).hasMatch();
}

} // namespace testing
