// Paints a TimeScene (timescene.h) onto any QPainter: the window's plots, a
// saved picture, a page of the PDF report. A time response is its curve
// over the span with the band of 1 % of the peak, the peak, tau and the
// settling times marked, or the growth notice of an unstable circuit; the
// pole-zero view is the s-plane with the poles (x), the zero (o), the root
// locus in K with its crossing of the imaginary axis, and the cloud of a
// tolerance run's boards, the unstable ones in red.
#pragma once

#include "timeresponse.h"

#include <QRectF>

class QPainter;

namespace vorquel::ui {

class TimeScene;

void paintTimeResponse(QPainter& painter, const TimeScene& scene, TimeInput input, const QRectF& target);
void paintPoleZero(QPainter& painter, const TimeScene& scene, const QRectF& target);

// The s-plane's square of plot coordinates around what the view shows, in
// rad/s: centre and half-width.
struct PlaneView {
    double re = 0, im = 0, half = 1;
};
PlaneView planeView(const TimeScene& scene);

} // namespace vorquel::ui
