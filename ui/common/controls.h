// The small controls the windows need and Qt lacks: a static line between
// two points in twips, push and option buttons whose caption wraps inside a
// narrow button, and a bordered frame that shows an SVG picture. The window
// tables (form1.cpp, graphwindow.cpp) make them by kind.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPointF>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

class QLabel;
class QSvgRenderer;

namespace vorquel::ui {

// Every typed field takes a pasted text whole, so the checks see the number
// that was pasted (Qt's default would cut it after 32767 characters).
inline constexpr int FieldMaxLength = 1'000'000;

// A label for a figure line or a value, named, whose text can be selected
// and copied with the mouse.
QLabel* selectableLabel(const char* objectName);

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
// wider than the button, as the windows' narrow buttons need. Enter or
// Return on a focused button presses it, as Space does.
class WrapPushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class WrapRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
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
