// A label drawn at a point of a plot, anchored there by its alignment (the
// point is the label's top-left corner, the middle of its top edge, its
// right end...), so that axis labels and marker names sit beside their
// lines at any size. The Bode and time-response painters draw with it.
#pragma once

#include <Qt>

class QPainter;
class QPointF;
class QString;

namespace vorquel::ui {

void drawText(QPainter& p, const QPointF& at, const QString& text, Qt::Alignment align);

} // namespace vorquel::ui
