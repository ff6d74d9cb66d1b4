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

// Where a companion window (the log) and its owner go, as frame rectangles.
struct CompanionPlace {
    QRect Window;
    QPoint Owner;  // the owner's new top left; its old one where it stays
};

// The companion of size frame beside owner, on the side with the most room and
// narrowed to that room down to minWidth; else the owner moved aside where both
// fit the screen side by side; else below it; and only when nothing fits, over
// it but clear of keepClear (the owner's device buttons). Always inside available.
CompanionPlace PlaceCompanion(const QRect& owner, QSize frame, int minWidth, const QRect& keepClear,
                              const QRect& available, int gap);

// The nearest coordinate from logical up that is a whole number of device pixels
// at ratio (at 150 % an odd one falls on half a pixel, and a frame line drawn
// there is lost).
int WholePixels(int logical, qreal ratio);
