/*
 * Greys a result label and restores it, with one dynamic property on the label serving as both the
 * stale flag and the store for its own colour.
 */
#include "stale.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVariant>

namespace vorquel::ui {

namespace {

// The label's own text colour, kept while it is grey.
constexpr char OwnColour[] = "vorquelOwnColour";

} // namespace

void markStale(QLabel* result, bool stale)
{
    stale = stale && !result->text().isEmpty();
    const QVariant own = result->property(OwnColour);
    // Marking a grey label again must end here, or the grey would be saved as its own colour.
    if (stale == own.isValid())
        return;
    QPalette pal = result->palette();
    if (stale) {
        result->setProperty(OwnColour, pal.color(QPalette::WindowText));
        pal.setColor(QPalette::WindowText, StaleGrey);
        result->setToolTip(QCoreApplication::translate("vorquel::ui", "Valore non aggiornato: ricalcola"));
    } else {
        pal.setColor(QPalette::WindowText, own.value<QColor>());
        // An invalid QVariant removes the property, which makes the label count as current.
        result->setProperty(OwnColour, QVariant());
        result->setToolTip(QString());
    }
    result->setPalette(pal);
}

void markStale(std::initializer_list<QLabel*> results, bool stale)
{
    for (QLabel* result : results)
        markStale(result, stale);
}

} // namespace vorquel::ui
