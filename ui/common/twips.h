// Twips, the unit every window place is given in: 1/1440 inch, 15 twips
// per device-independent pixel at 96 dpi. The window tables (form1.cpp,
// graphwindow.cpp) place their controls through twipsRect(); the graph
// windows' plot coordinates are twips too.
#pragma once

#include <QPointF>
#include <QRect>

namespace vorquel::ui {

inline constexpr double TwipsPerPixel = 15.0;

inline int twipsToPixels(double twips) { return qRound(twips / TwipsPerPixel); }
inline QPointF twipsToPixels(QPointF twips) { return twips / TwipsPerPixel; }
inline QPointF pixelsToTwips(QPointF pixels) { return pixels * TwipsPerPixel; }

// A rectangle in pixels whose four edges are each rounded on their own, so
// neighbouring controls never drift apart.
QRect twipsRect(int left, int top, int width, int height);

} // namespace vorquel::ui
