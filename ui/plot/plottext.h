// A label placed by one point and an alignment, as the plots' painters
// (bodepaint.cpp, loglogplot.cpp) write their axis labels, marker names and
// legends: the text's box is put so that the point is at the aligned edge
// or centre, on any QPainter.
#pragma once

#include <QPointF>
#include <QString>
#include <Qt>

class QPainter;

namespace vorquel::ui {

void drawAlignedText(QPainter& painter, const QPointF& at, const QString& text, Qt::Alignment align);

} // namespace vorquel::ui
