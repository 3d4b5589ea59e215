/*
 * Builds the small widgets that need their own painting or key handling. Line and picture widgets
 * settle their geometry or renderer in the constructor and just draw in paintEvent(). The two
 * button classes share paintWrapped(), which lets the style draw the button without text and then
 * lays the wrapped caption over it, and clickOnEnter(), which either consumes a key or leaves it
 * to the Qt base class.
 */
#include "controls.h"

#include "twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

QLabel* selectableLabel(const char* objectName)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

namespace {

// Draws the button's frame and indicator without its caption, then the
// caption wrapped inside the contents area.
void paintWrapped(QAbstractButton* button, QStyleOptionButton& option, QStyle::ControlElement element,
                  QStyle::SubElement contents, int alignment, const QColor& textColor)
{
    QStylePainter p(button);
    const QString caption = option.text;
    // The caption is copied before it is cleared, because the style would otherwise draw it on one
    // line under the wrapped text. The caller's option is changed in place.
    option.text.clear();
    p.drawControl(element, option);
    const QRect area = button->style()->subElementRect(contents, &option, button);
    p.setPen(textColor);
    p.drawText(area, alignment | Qt::TextWordWrap, caption);
}

// Enter and Return click the button; other keys go their usual way.
bool clickOnEnter(QAbstractButton* button, QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that one is tolerated; with Ctrl,
    // Shift or Alt held the key goes to the base class.
    if (!enter || event->modifiers() & ~Qt::KeypadModifier)
        return false;
    // A held key clicks once: its repeats are accepted below without a click, so they do not
    // travel on to the parent either.
    if (!event->isAutoRepeat())
        button->click();
    event->accept();
    return true;
}

} // namespace

LineControl::LineControl(QWidget* parent, const char* name, QPointF from, QPointF to, QColor color,
                         Qt::PenStyle style, int width)
    : QWidget(parent), m_color(color), m_style(style), m_width(width)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPointF a = twipsToPixels(from);
    const QPointF b = twipsToPixels(to);
    // The box is rounded outwards and grown by the pen width on each side, so that a horizontal or
    // vertical line still has room for its thickness. From x 10.4 to 20.6 with width 2, left is 8,
    // right is 23 and the widget is 16 pixels wide; m_from then starts at x 2.4 inside it.
    const int left = static_cast<int>(std::floor(std::min(a.x(), b.x()))) - width;
    const int top = static_cast<int>(std::floor(std::min(a.y(), b.y()))) - width;
    const int right = static_cast<int>(std::ceil(std::max(a.x(), b.x()))) + width;
    const int bottom = static_cast<int>(std::ceil(std::max(a.y(), b.y()))) + width;
    setGeometry(left, top, right - left + 1, bottom - top + 1);
    m_from = a - QPointF(left, top);
    m_to = b - QPointF(left, top);
}

void LineControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(m_color, m_width, m_style, Qt::FlatCap));
    p.drawLine(m_from, m_to);
}

void WrapPushButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The colour group is named here, so an enabled button keeps its active text colour even while
    // its window is inactive.
    paintWrapped(this, option, QStyle::CE_PushButton, QStyle::SE_PushButtonContents, Qt::AlignCenter,
                 palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
}

void WrapPushButton::keyPressEvent(QKeyEvent* event)
{
    if (!clickOnEnter(this, event))
        QPushButton::keyPressEvent(event);
}

void WrapRadioButton::keyPressEvent(QKeyEvent* event)
{
    if (!clickOnEnter(this, event))
        QRadioButton::keyPressEvent(event);
}

void WrapRadioButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    paintWrapped(this, option, QStyle::CE_RadioButton, QStyle::SE_RadioButtonContents,
                 Qt::AlignLeft | Qt::AlignVCenter, palette().color(QPalette::WindowText));
}

SvgPicture::SvgPicture(QWidget* parent, const char* name, const QString& resource)
    : QFrame(parent), m_renderer(new QSvgRenderer(resource, this))
{
    setObjectName(QString::fromLatin1(name));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void SvgPicture::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect inner = contentsRect();
    const QSizeF size = m_renderer->defaultSize();
    // The target is the SVG's default size, not the frame's, so resizing the widget does not scale
    // the picture.
    m_renderer->render(&p, QRectF(inner.topLeft(), size));
}

} // namespace vorquel::ui
