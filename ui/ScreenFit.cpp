#include "ScreenFit.h"

#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <cmath>

QScrollArea* ScrollingPage(QWidget* page)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The page's own background shows through, as on a plain tab page.
    area->setBackgroundRole(QPalette::NoRole);
    area->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    area->setWidget(page);
    return area;
}

QSize FitSize(QSize wanted, QSize room)
{
    return wanted.boundedTo(room.expandedTo(QSize(1, 1)));
}

QPoint PlaceInside(QPoint wanted, QSize frame, const QRect& available)
{
    const int x = std::clamp(wanted.x(), available.left(), std::max(available.left(), available.left() + available.width() - frame.width()));
    const int y = std::clamp(wanted.y(), available.top(), std::max(available.top(), available.top() + available.height() - frame.height()));
    return {x, y};
}

QPoint BesideWindow(const QRect& owner, QSize frame, const QRect& available, int gap)
{
    const int rightEnd = available.left() + available.width();
    const int bottomEnd = available.top() + available.height();
    QPoint at;
    if (owner.right() + 1 + gap + frame.width() <= rightEnd)
        at = QPoint(owner.right() + 1 + gap, owner.top());
    else if (owner.left() - gap - frame.width() >= available.left())
        at = QPoint(owner.left() - gap - frame.width(), owner.top());
    else if (owner.bottom() + 1 + gap + frame.height() <= bottomEnd)
        at = QPoint(owner.left(), owner.bottom() + 1 + gap);
    else
        at = owner.topLeft();  // over the parameter groups; the device controls are at the bottom
    return PlaceInside(at, frame, available);
}

int WholePixels(int logical, qreal ratio)
{
    for (int length = logical; length < logical + 4; ++length) {
        const qreal device = length * ratio;
        if (std::abs(device - std::round(device)) < 0.01)
            return length;
    }
    return logical;
}
