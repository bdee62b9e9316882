#include "ui/window_placement.h"

#include <algorithm>
#include <array>
#include <optional>

namespace volarium {

namespace {

/// `value` moved into [low, high]; `low` when the range is empty (a window larger than the
/// screen shows its top-left part).
int within(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

enum class Side { Right, Left, Below, Above };

/// The room on `available` on one side of `anchor`: the whole height beside it, the whole width
/// above or below it.
QSize roomAt(Side side, const QRect& anchor, const QRect& available) {
    switch (side) {
        case Side::Right:
            return {available.right() - anchor.right(), available.height()};
        case Side::Left:
            return {anchor.left() - available.left(), available.height()};
        case Side::Below:
            return {available.width(), available.bottom() - anchor.bottom()};
        case Side::Above:
            break;
    }
    return {available.width(), anchor.top() - available.top()};
}

/// A window of `size` at `side` of `anchor`: beside it level with its top, or above or below it
/// level with its left side, moved along that edge to stay on `available`.
QRect placedAt(Side side, const QRect& anchor, const QSize& size, const QRect& available) {
    const int levelY =
        within(anchor.top(), available.top(), available.bottom() + 1 - size.height());
    const int levelX =
        within(anchor.left(), available.left(), available.right() + 1 - size.width());
    switch (side) {
        case Side::Right:
            return {QPoint(anchor.right() + 1, levelY), size};
        case Side::Left:
            return {QPoint(anchor.left() - size.width(), levelY), size};
        case Side::Below:
            return {QPoint(levelX, anchor.bottom() + 1), size};
        case Side::Above:
            break;
    }
    return {QPoint(levelX, anchor.top() - size.height()), size};
}

bool fits(const QSize& size, const QSize& room) {
    return size.width() <= room.width() && size.height() <= room.height();
}

/// With no room beside the anchor: over it, in the wider strip of `available` left or right of
/// `keepClear`, or against the edge with more room when there is nothing to keep clear.
QRect overAnchor(const QRect& anchor, const QSize& size, const QRect& available,
                 const QRect& keepClear) {
    QRect strip = available;
    if (!keepClear.isEmpty()) {
        const int leftWidth = keepClear.left() - available.left();
        const int rightWidth = available.right() - keepClear.right();
        if (leftWidth >= rightWidth) {
            strip.setRight(keepClear.left() - 1);
        } else {
            strip.setLeft(keepClear.right() + 1);
        }
    }
    const QSize fitted = size.boundedTo(strip.size()).expandedTo(QSize(1, 1));
    int x = strip.left();
    if (keepClear.isEmpty() &&
        available.right() - anchor.right() >= anchor.left() - available.left()) {
        x = available.right() + 1 - fitted.width();
    }
    const int y = within(anchor.top(), available.top(), available.bottom() + 1 - fitted.height());
    return {QPoint(within(x, available.left(), available.right() + 1 - fitted.width()), y), fitted};
}

}  // namespace

QRect besideWindow(const QRect& anchor, const QSize& size, const QRect& available,
                   const QSize& smallest, const QRect& keepClear) {
    constexpr std::array kSides{Side::Right, Side::Left, Side::Below, Side::Above};
    for (const Side side : kSides) {
        if (fits(size, roomAt(side, anchor, available))) {
            return placedAt(side, anchor, size, available);
        }
    }
    // Made smaller where it loses the least of its area.
    const QSize floor = smallest.boundedTo(size);
    std::optional<QRect> best;
    for (const Side side : kSides) {
        const QSize fitted = size.boundedTo(roomAt(side, anchor, available));
        const auto area = [](const QSize& s) {
            return static_cast<long long>(s.width()) * s.height();
        };
        if (fitted.width() >= floor.width() && fitted.height() >= floor.height() &&
            (!best || area(fitted) > area(best->size()))) {
            best = placedAt(side, anchor, fitted, available);
        }
    }
    return best ? *best : overAnchor(anchor, size, available, keepClear);
}

}  // namespace volarium
