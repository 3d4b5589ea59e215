/*
 * Draws a label whose box, measured with the painter's current font, is shifted until the given
 * point sits where the alignment puts it.
 */
#include "plottext.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vorquel::ui {

void drawText(QPainter& p, const QPointF& at, const QString& text, Qt::Alignment align)
{
    const QFontMetricsF fm(p.font());
    const QSizeF size(fm.horizontalAdvance(text), fm.height());
    // Without a horizontal or vertical flag, at stays the left or top edge.
    QPointF topLeft = at;
    if (align & Qt::AlignHCenter)
        topLeft.rx() -= size.width() / 2;
    else if (align & Qt::AlignRight)
        topLeft.rx() -= size.width();
    if (align & Qt::AlignVCenter)
        topLeft.ry() -= size.height() / 2;
    else if (align & Qt::AlignBottom)
        topLeft.ry() -= size.height();
    p.drawText(QRectF(topLeft, size), Qt::AlignLeft | Qt::AlignTop, text);
}

} // namespace vorquel::ui
