/*
 * Keeps windows, frame included, inside the available area of their screen. keepOnScreen() just
 * moves a window, while fitToScreen() also sizes it from its layout and, when the layout's minimum
 * exceeds the room, moves the content into a scroll area. Both work out the frame from the client
 * size and frameMargins(), then let placeFrame() correct the position.
 */
#include "screenfit.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vorquel::ui {

namespace {

QRect availableArea(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

// The frame's top left at `topLeft`, moved by the least that keeps the
// frame in `area`; at the area's top left when the frame is larger.
QPoint placeFrame(const QRect& area, const QSize& frame, QPoint topLeft)
{
    // Besides handling the oversized frame, this keeps the upper bounds below from falling under
    // the lower ones, which std::clamp does not allow. In an area 1920 wide starting at 0, a frame
    // of 500 asked for at x 1600 ends at 1420.
    if (frame.width() > area.width() || frame.height() > area.height())
        return area.topLeft();
    topLeft.setX(std::clamp(topLeft.x(), area.left(), area.left() + area.width() - frame.width()));
    topLeft.setY(std::clamp(topLeft.y(), area.top(), area.top() + area.height() - frame.height()));
    return topLeft;
}

QSize frameSize(const QWidget* window, const QSize& client)
{
    const QMargins m = frameMargins(window);
    return client.grownBy(m);
}

} // namespace

QMargins frameMargins(const QWidget* window)
{
    // The real margins are known once the window is on screen. Until then they are estimated: 4
    // pixels for the border and at least 24 more on top for the title bar.
    if (window->testAttribute(Qt::WA_WState_Visible) && window->windowHandle())
        return window->windowHandle()->frameMargins();
    const int border = 4;
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {border, std::max(title, 24) + border, border, border};
}

QRect clientRoom(const QWidget* window)
{
    return availableArea(window).marginsRemoved(frameMargins(window));
}

void keepOnScreen(QWidget* window)
{
    const QRect area = availableArea(window);
    window->move(placeFrame(area, frameSize(window, window->size()), window->pos()));
}

void fitToScreen(QWidget* window)
{
    const QRect room = clientRoom(window);
    QLayout* content = window->layout();
    if (!content) {
        keepOnScreen(window);
        return;
    }
    // Brings the layout up to date first, so the sizes read below reflect its present contents.
    content->activate();
    const QSize least = content->totalMinimumSize();
    // A size given explicitly to the window is kept; otherwise the layout's hint is used. Neither
    // may go below the content's minimum.
    QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : content->totalSizeHint();
    wanted = wanted.expandedTo(least);
    if (least.width() > room.width() || least.height() > room.height()) {
        // The content keeps its least size and scrolls inside a window the
        // room holds; its scroll bars take room beside it.
        auto* inner = new QWidget;
        inner->setObjectName(QStringLiteral("toolWindowContent"));
        // Must precede the creation of the outer layout, because a widget can hold one layout at a
        // time.
        inner->setLayout(content); // takes the layout, and its widgets, off the window
        auto* scroll = new QScrollArea(window);
        scroll->setObjectName(QStringLiteral("toolWindowScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(inner);
        auto* outer = new QVBoxLayout(window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(scroll);
        const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        wanted += QSize(bar, bar);
        // The minimum is capped by the room. With a least size of 700 by 900, a room of 1200 by
        // 800 and bars of 16, wanted grows to 716 by 916, the minimum is 700 by 800 and the window
        // gets 716 by 800.
        window->setMinimumSize(std::min(least.width(), room.width()), std::min(least.height(), room.height()));
    }
    const QSize size = wanted.boundedTo(room.size());
    window->resize(size);
    const QSize frame = frameSize(window, size);
    const QRect area = availableArea(window);
    QPoint topLeft = window->pos();
    // A window nobody has moved is centred in the area; one with a chosen position is shifted just
    // as far as needed.
    if (!window->testAttribute(Qt::WA_Moved))
        topLeft = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
    window->move(placeFrame(area, frame, topLeft));
}

} // namespace vorquel::ui
