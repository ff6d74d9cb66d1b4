#pragma once
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

// Windows laid out for a 96-dpi screen, kept usable on small screens and at
// 150 % or 200 % scaling: a page that does not fit scrolls, and no window asks
// for more room than the screen has.

// page inside a frameless scroll area that grows it with the room and scrolls
// it when the room is less than its minimum size.
QScrollArea* ScrollingPage(QWidget* page);

// The window's size: wanted, as far as room allows (the screen's available
// size less the window frame).
QSize FitSize(QSize wanted, QSize room);

// Where a window of frame size goes so that it is inside available, as near
// to wanted as it can be.
QPoint PlaceInside(QPoint wanted, QSize frame, const QRect& available);

// Where a companion window of size frame goes beside owner (both frame
// rectangles): right of it where the screen has room, else left, else below,
// else over its top left; always inside available.
QPoint BesideWindow(const QRect& owner, QSize frame, const QRect& available, int gap);

// The nearest coordinate from logical up that is a whole number of device pixels
// at ratio (at 150 % an odd one falls on half a pixel, and a frame line drawn
// there is lost).
int WholePixels(int logical, qreal ratio);
