// The look every Vorquel window shares: its colours, its fonts, the grey
// window set-up and the conventions of its labels. The window tables
// (form1.cpp, graphwindow.cpp) give each control a place in twips and a
// style; the helpers here turn those into fonts, palettes and geometry.
#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QWidget;

namespace vorquel::ui {

inline const QColor WindowGrey{0xE0, 0xE0, 0xE0};
inline const QColor LightBlue{0, 0, 255}; // text-mode palette colour 9
inline const QColor LightRed{255, 0, 0};  // text-mode palette colour 12

// The program's sans-serif at a size in points, laid out at 96 dpi so text
// keeps its place against the twips geometry on every screen.
QFont uiFont(double points, bool bold);
// The font with its family list narrowed to the family the machine really
// draws it with, the name an SVG file must carry for its text to look the same.
QFont fontInUse(QFont font);
// The font the windows give to labels marked with their default font.
inline QFont defaultFont() { return uiFont(8.25, false); }

// Fills the widget with a background colour of its own.
void setBackground(QWidget* widget, const QColor& color);
// Gives the widget's text (QPalette::WindowText) a colour.
void setTextColor(QWidget* widget, const QColor& color);

// What every window sets for itself: its name, caption, icon and default
// font, the grey background, a fixed client area and its place on the
// screen, all in twips; the first showing keeps it inside its screen
// (keepOnScreen(), screenfit.h). The caption, UTF-8, is shown translated()
// (language.h): a table marks it QT_TRANSLATE_NOOP("vorquel", "…").
void setUpWindow(QWidget* window, const char* name, const char* caption, int clientWidth, int clientHeight,
                 int left, int top);

// Shows a window and brings it forward, also when it was minimized.
void bringForward(QWidget* window);

// Places a label and gives it the window's conventions: left and top
// aligned unless told otherwise, sized to its text when no size is given.
void placeLabel(QLabel* label, int left, int top, int width, int height);
// Sets the label's font back to its natural width, then condenses it as
// little as keeps the text within room pixels.
void condenseToFit(QLabel* label, int room);
// An opaque white box with a single border, its text selectable and
// copyable: the output and readout labels.
void makeBox(QLabel* label);

} // namespace vorquel::ui
