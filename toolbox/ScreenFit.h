// Keeping windows wholly on screen: the calculator window at its saved place, when it grows
// (a mode switch, the stack shown) and when it comes back from the notification area; the
// pop-ups it opens (the quick help, the manual, the skin chooser). Every check is on the
// window's frame (title bar and borders included), against the available area of the screen
// it lies on (the one it overlaps most, else the nearest), in 64-bit arithmetic.
//
// A screen that reports no available area (an X screen with no active output, as after
// "xrandr --fb 800x600") counts with its whole area; when no screen reports any area, the X
// root window's size stands for the screen. On X11 every area is also cut to the root window,
// since nothing outside it is seen (a screen that shrank while the program ran may still be
// reported at its old size). When no area is known at all, nothing is moved: the window
// manager places the window.
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// A frame's place and size, in 64 bits: saved places come from a settings file that can hold
// any 32-bit numbers, and their sums must not wrap.
struct PlacedFrame {
    qint64 left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PlacedFrame&) const = default;
};

// The place nearest to `frame` where it lies wholly inside `area`: moved, never resized. A
// frame larger than the area starts at the area's left or top edge.
PlacedFrame NearestPlaceInside(const PlacedFrame& frame, const QRect& area);

// The area of each screen a window may use, as the rules above give it (empty when nothing
// is known).
QList<QRect> UsableScreenAreas();

// The usable area of the primary screen (empty when nothing is known).
QRect PrimaryScreenArea();

// Of `areas`, the one that `frame` overlaps most, or the nearest when it overlaps none (empty
// when there is none).
QRect AreaNearest(const PlacedFrame& frame, const QList<QRect>& areas);

// AreaNearest among the screens' usable areas.
QRect AvailableAreaNearest(const PlacedFrame& frame);

// True when `frame` shares at least one pixel with a usable screen area; also true when no
// area is known at all (nothing can then be said against the place).
bool LiesOnSomeScreen(const QRect& frame);

// Puts a shown window's frame, of its real size, at the place nearest `wanted` (a frame's
// top-left corner) where it lies wholly on its screen's available area; returns true when moved.
bool KeepOnScreen(QWidget* window, const QPoint& wanted);

// Runs KeepOnScreen once the window has been framed and painted for the first time (after its
// next show): the frame the window manager adds is known only then.
void KeepOnScreenOnceShown(QWidget* window, const QPoint& wanted);

// KeepOnScreen at the window's own place: for a window that has just grown.
bool KeepWhereItIsOnScreen(QWidget* window);

// The size and place of a window about to be shown (a pop-up or a dialog), with `frame` the
// frame the window manager will add (estimated from another window of the program): a window
// larger than the area is made smaller when it may be resized (never below its minimum size),
// then moved to the nearest place where its frame lies wholly on the area. Once it has been
// shown and framed, the check is made again with its real frame.
void FitOnScreenBeforeShow(QWidget* window, const QMargins& frame);

// The frame the window manager gave `window` (empty before it was shown and framed).
QMargins FrameMargins(const QWidget* window);
