/*
 * Converts twips geometry to pixels and applies the shared look to windows, labels, lines, buttons
 * and pictures. The functions change the widget they are given and keep no state, so the order of
 * calls on one widget matters: a later call overwrites the alignment or palette an earlier one
 * set. The custom widgets compute their geometry or load their picture when constructed, and their
 * paint events only draw from that. The wrapping buttons let the style draw the button and then
 * draw the caption themselves.
 */
#include "controls.h"

#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

// A shared edge lands on the same pixel for both neighbours: left 0, width 20 ends at pixel 1, and
// left 20, width 20 starts there and ends at 3.
QRect twipsRect(int left, int top, int width, int height)
{
    const int x0 = twipsToPixels(left);
    const int y0 = twipsToPixels(top);
    const int x1 = twipsToPixels(left + width);
    const int y1 = twipsToPixels(top + height);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QFont uiFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels ignores the screen's reported dpi: 8.25 points give 11 pixels everywhere.
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return font;
}

std::string decimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

void setBackground(QWidget* widget, const QColor& color)
{
    // A child widget does not fill its background by default, so the palette colour alone would
    // not show.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

void setUpWindow(QWidget* window, const char* name, const char* caption, int clientWidth, int clientHeight,
                 int left, int top)
{
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(QString::fromUtf8(caption));
    window->setWindowIcon(QIcon(QStringLiteral(":/vorquel/vorquel.svg")));
    window->setFont(defaultFont());
    setBackground(window, WindowGrey);
    window->setFixedSize(twipsToPixels(clientWidth), twipsToPixels(clientHeight));
    window->move(twipsToPixels(left), twipsToPixels(top));
}

void placeLabel(QLabel* label, int left, int top, int width, int height)
{
    // This overwrites the alignment makeBox() sets, so a box that is to stay right-aligned needs
    // makeBox() after this call. The text, font and word wrap must be set before it, since the
    // fitting below measures them.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (width > 0 && height > 0) {
        label->setGeometry(twipsRect(left, top, width, height));
        // Where the sans-serif at hand is wider than the face the window was
        // laid out for, the caption is condensed to keep to its box.
        const int room = label->contentsRect().width();
        const int need = label->fontMetrics().horizontalAdvance(label->text());
        if (!label->wordWrap() && need > room && room > 0) {
            QFont font = label->font();
            // With room 90 and need 100 the search starts at 90 percent and goes down by 2 until
            // the text, measured again, fits. If nothing fits, the last value tried stays; if the
            // start is already below 50, the font is left as it was.
            for (int stretch = 100 * room / need; stretch >= 50; stretch -= 2) {
                font.setStretch(stretch);
                if (QFontMetrics(font).horizontalAdvance(label->text()) <= room)
                    break;
            }
            label->setFont(font);
        }
    } else {
        label->move(twipsToPixels(left), twipsToPixels(top));
        label->adjustSize();
    }
}

void makeBox(QLabel* label)
{
    setBackground(label, Qt::white);
    // Read after setBackground(), so that the white it set is kept when this palette is written
    // back.
    QPalette pal = label->palette();
    // The sunken edge in greys that show against the white and the window.
    pal.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Light, QColor(0xF8, 0xF8, 0xF8));
    label->setPalette(pal);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setIndent(3);
}

LineControl::LineControl(QWidget* parent, const char* name, QPointF from, QPointF to, QColor color,
                         Qt::PenStyle style, int width)
    : QWidget(parent), m_color(color), m_style(style), m_width(width)
{
    setObjectName(QString::fromLatin1(name));
    // Clicks pass through to whatever lies under the line's rectangle.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPointF a = twipsToPixels(from);
    const QPointF b = twipsToPixels(to);
    // The rectangle is widened by the pen width on each side, so a thick or slanted stroke is not
    // cut off. From x 150 to 300 twips with width 1, the ends are at 10 and 20, the widget runs
    // from 9 to 21, and m_from.x() becomes 1.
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
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style would draw the caption on a single line, so it gets an empty one and the text is
    // drawn wrapped below.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

void WrapRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    p.drawControl(QStyle::CE_RadioButton, option);
    // The style gives the area beside the indicator, so the wrapped caption does not run over the
    // round mark.
    const QRect area = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
}

// The renderer is a child of the frame and is deleted with it.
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
    // The size comes from the SVG and not from the frame, so a frame of another size does not
    // scale the picture.
    const QSizeF size = m_renderer->defaultSize();
    m_renderer->render(&p, QRectF(inner.topLeft(), size));
}

} // namespace vorquel::ui
