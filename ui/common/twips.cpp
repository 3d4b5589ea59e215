/*
 * Converts a twips rectangle by its edges: left 20, width 20 spans pixels 1 to 3, so 2 wide.
 */
#include "twips.h"

namespace vorquel::ui {

QRect twipsRect(int left, int top, int width, int height)
{
    const int x0 = twipsToPixels(left);
    const int y0 = twipsToPixels(top);
    const int x1 = twipsToPixels(left + width);
    const int y1 = twipsToPixels(top + height);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace vorquel::ui
