// What every Vorquel window shares: places in twips, the fonts, the colours,
// the locale's decimal separator, and the two control kinds Qt lacks (a
// static line, a picture drawn from SVG).
//
// Windows are laid out in twips (1/1440 inch); at 96 dpi that is 15 twips
// per device-independent pixel. twipsRect() rounds each edge on its own, so
// neighbouring controls never drift apart.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPointF>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>

#include <string>

class QLabel;
class QSvgRenderer;

namespace vorquel::ui {

inline constexpr double TwipsPerPixel = 15.0;

inline int twipsToPixels(double twips) { return qRound(twips / TwipsPerPixel); }
inline QPointF twipsToPixels(QPointF twips) { return twips / TwipsPerPixel; }
inline QPointF pixelsToTwips(QPointF pixels) { return pixels * TwipsPerPixel; }
QRect twipsRect(int left, int top, int width, int height);

inline const QColor WindowGrey{0xE0, 0xE0, 0xE0};
inline const QColor LightBlue{0, 0, 255}; // text-mode palette colour 9
inline const QColor LightRed{255, 0, 0};  // text-mode palette colour 12

// The program's sans-serif at a size in points, laid out at 96 dpi so text
// keeps its place against the twips geometry on every screen.
QFont uiFont(double points, bool bold);
// The font the windows give to labels marked with their default font.
inline QFont defaultFont() { return uiFont(8.25, false); }

// The decimal separator of the user's regional setting (LC_NUMERIC, LANG).
std::string decimalSeparator();

inline std::string toStd(const QString& s) { return s.toStdString(); }
inline QString fromStd(const std::string& s) { return QString::fromStdString(s); }

// Fills the widget with a background colour of its own.
void setBackground(QWidget* widget, const QColor& color);

// What every window sets for itself: its name, caption, icon and default
// font, the grey background, a fixed client area and its place on the
// screen, all in twips.
void setUpWindow(QWidget* window, const char* name, const char* caption, int clientWidth, int clientHeight,
                 int left, int top);

// Places a label and gives it the window's conventions: left and top
// aligned unless told otherwise, sized to its text when no size is given.
void placeLabel(QLabel* label, int left, int top, int width, int height);
// An opaque white box with a single border: the output and readout labels.
void makeBox(QLabel* label);

// A static line between two points given in twips of its parent.
class LineControl : public QWidget {
public:
    LineControl(QWidget* parent, const char* name, QPointF from, QPointF to, QColor color,
                Qt::PenStyle style, int width);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPointF m_from; // pixels, in the widget
    QPointF m_to;
    QColor m_color;
    Qt::PenStyle m_style;
    int m_width;
};

// Push and option buttons whose caption wraps onto more lines when it is
// wider than the button, as the windows' narrow buttons need.
class WrapPushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

class WrapRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A bordered frame showing an SVG picture at its own size in its top-left
// corner, rendered at the screen's resolution.
class SvgPicture : public QFrame {
public:
    SvgPicture(QWidget* parent, const char* name, const QString& resource);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSvgRenderer* m_renderer;
};

} // namespace vorquel::ui
