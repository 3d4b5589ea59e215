/*
 * Turns the twips, colours and point sizes of the window tables into Qt geometry, palettes and
 * fonts. setUpWindow() prepares a window before it is shown and leaves a FirstShowPlacer on it,
 * which moves it inside its screen at the first showing. The label helpers adjust an existing
 * label, and where two of them set the same property the later call wins: makeBox() after
 * placeLabel() leaves the text right aligned.
 */
#include "look.h"

#include "language.h"
#include "screenfit.h"
#include "twips.h"

#include <QEvent>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>

namespace vorquel::ui {

namespace {

// Puts a window of fixed size inside its screen as it is first shown, when
// its size and place are settled.
class FirstShowPlacer : public QObject {
public:
    // The window becomes the parent, which both frees the filter with it and lets eventFilter()
    // recognise its window.
    explicit FirstShowPlacer(QWidget* window) : QObject(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            keepOnScreen(static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
            // Deletion is deferred because the filter is still running its own method; with the
            // filter removed, later showings leave the window where the user put it.
            deleteLater();
        }
        return false;
    }
};

} // namespace

QFont uiFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // A pixel size does not depend on the screen's dpi: 8.25 points give 8.25 * 96 / 72 = 11
    // pixels.
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    font.setBold(bold);
    return fontInUse(font);
}

QFont fontInUse(QFont font)
{
    font.setFamily(QFontInfo(font).family());
    return font;
}

void setBackground(QWidget* widget, const QColor& color)
{
    // Without this a child widget would let its parent's background show through, whatever its
    // palette says.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
}

void setUpWindow(QWidget* window, const char* name, const char* caption, int clientWidth, int clientHeight,
                 int left, int top)
{
    // Comes before the caption is translated, so that a window made before any language choice
    // still finds one in use.
    useQtTranslations();
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(translated(caption));
    window->setWindowIcon(QIcon(QStringLiteral(":/vorquel/vorquel.svg")));
    window->setFont(defaultFont());
    setBackground(window, WindowGrey);
    window->setFixedSize(twipsToPixels(clientWidth), twipsToPixels(clientHeight));
    window->move(twipsToPixels(left), twipsToPixels(top));
    window->installEventFilter(new FirstShowPlacer(window));
}

void placeLabel(QLabel* label, int left, int top, int width, int height)
{
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (width > 0 && height > 0) {
        label->setGeometry(twipsRect(left, top, width, height));
        // Where the sans-serif at hand is wider than the face the window was
        // laid out for, the caption is condensed to keep to its box.
        if (!label->wordWrap())
            condenseToFit(label, label->contentsRect().width() - 2 * label->margin());
    } else {
        label->move(twipsToPixels(left), twipsToPixels(top));
        label->adjustSize();
    }
}

void condenseToFit(QLabel* label, int room)
{
    QFont font = label->font();
    // The text is measured at its natural width, so a label condensed earlier can widen again and
    // repeated calls do not add up.
    font.setStretch(QFont::AnyStretch);
    const int need = QFontMetrics(font).horizontalAdvance(label->text());
    if (need > room && room > 0) {
        // Starts from the proportional estimate and narrows in steps of 2 until the measured text
        // fits, since glyph widths do not scale exactly. For a need of 120 pixels in a room of 100
        // it tries 83, 81, 79 and so on.
        for (int stretch = 100 * room / need; stretch >= 50; stretch -= 2) {
            font.setStretch(stretch);
            if (QFontMetrics(font).horizontalAdvance(label->text()) <= room)
                break;
        }
    }
    // An unchanged font is not set again, which spares the label a needless layout update.
    if (font != label->font())
        label->setFont(font);
}

void makeBox(QLabel* label)
{
    setBackground(label, Qt::white);
    // Read after setBackground(), so the copy already holds the white background and setting it
    // back does not lose it.
    QPalette pal = label->palette();
    // The sunken edge in greys that show against the white and the window.
    pal.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    pal.setColor(QPalette::Light, QColor(0xF8, 0xF8, 0xF8));
    label->setPalette(pal);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setIndent(3);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus); // reached by Tab too, to be read and copied
}

void bringForward(QWidget* window)
{
    // show() alone would leave a minimized window minimized.
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

} // namespace vorquel::ui
