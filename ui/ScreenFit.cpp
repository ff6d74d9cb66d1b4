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

CompanionPlace PlaceCompanion(const QRect& owner, QSize frame, int minWidth, const QRect& keepClear,
                              const QRect& available, int gap)
{
    const int rightEnd = available.left() + available.width();
    const int bottomEnd = available.top() + available.height();
    const int height = std::min(frame.height(), available.height());
    const int rightRoom = rightEnd - (owner.right() + 1) - gap;
    const int leftRoom = owner.left() - gap - available.left();
    const bool toRight = rightRoom >= leftRoom;
    const auto inside = [&](QRect window) {
        window.moveTopLeft(PlaceInside(window.topLeft(), window.size(), available));
        return window;
    };
    if (std::max(rightRoom, leftRoom) >= minWidth) {
        const int width = std::min(frame.width(), std::max(rightRoom, leftRoom));
        const int x = toRight ? owner.right() + 1 + gap : owner.left() - gap - width;
        return {inside(QRect(x, owner.top(), width, height)), owner.topLeft()};
    }
    // Side by side when the owner moves over.
    const int besideRoom = available.width() - owner.width() - gap;
    if (besideRoom >= minWidth) {
        const int width = std::min(frame.width(), besideRoom);
        const QPoint ownerAt(toRight ? rightEnd - width - gap - owner.width() : available.left() + width + gap,
                             owner.top());
        const int x = toRight ? ownerAt.x() + owner.width() + gap : available.left();
        return {inside(QRect(x, owner.top(), width, height)), ownerAt};
    }
    const int width = std::min(frame.width(), available.width());
    if (owner.bottom() + 1 + gap + height <= bottomEnd)
        return {inside(QRect(owner.left(), owner.bottom() + 1 + gap, width, height)), owner.topLeft()};
    // Over the owner: above its device buttons, or below them where that has more room.
    if (keepClear.isEmpty())
        return {inside(QRect(owner.topLeft(), QSize(width, height))), owner.topLeft()};
    const int top = std::max(owner.top(), available.top());
    const int aboveRoom = keepClear.top() - gap - top;
    const int belowRoom = bottomEnd - (keepClear.bottom() + 1 + gap);
    if (aboveRoom >= belowRoom)
        return {inside(QRect(owner.left(), top, width, std::max(1, std::min(height, aboveRoom)))), owner.topLeft()};
    return {inside(QRect(owner.left(), keepClear.bottom() + 1 + gap, width, std::max(1, std::min(height, belowRoom)))),
            owner.topLeft()};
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
