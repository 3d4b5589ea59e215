// Keeps every window inside the screen it opens on.
//
// The room a window may take is its screen's available area
// (QScreen::availableGeometry, panels and docks left out) less the frame
// the window manager puts around it. The described windows have a fixed
// size: setUpWindow() (look.h) has keepOnScreen() place them at their first
// showing, inside the room, or at its top left when they are larger. A tool
// window (toolwindow.h) lays itself out: fitToScreen() gives it a size its
// room holds, and where its content cannot shrink that far, puts the
// content in a scroll area, so the window can always be made as small as
// its screen.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace vorquel::ui {

// The frame the window manager adds around the window: the real one once
// the window has been shown, a title bar and thin borders before.
QMargins frameMargins(const QWidget* window);

// The area the window's client part may take on its screen.
QRect clientRoom(const QWidget* window);

// Moves a window of fixed size inside its room; one too large for the room
// goes to the room's top left.
void keepOnScreen(QWidget* window);

// Sizes a window with a layout to what it asks for (its size hint, or the
// size it was given), bounded by its room, wraps its content in a scroll
// area when the content's least size is larger than the room, and places
// it inside: where it was moved to, else in the room's middle.
void fitToScreen(QWidget* window);

} // namespace vorquel::ui
