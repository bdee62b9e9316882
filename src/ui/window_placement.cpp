#include "ui/window_placement.h"

#include <algorithm>

namespace volarium {

namespace {

/// `value` moved into [low, high]; `low` when the range is empty (a window larger than the
/// screen shows its top-left part).
int within(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

QPoint besideWindow(const QRect& anchor, const QSize& size, const QRect& available) {
    const int roomRight = available.right() - anchor.right();
    const int roomLeft = anchor.left() - available.left();
    int x = 0;
    if (size.width() <= roomRight) {
        x = anchor.right() + 1;
    } else if (size.width() <= roomLeft) {
        x = anchor.left() - size.width();
    } else if (roomRight >= roomLeft) {
        x = available.right() + 1 - size.width();
    } else {
        x = available.left();
    }
    return {within(x, available.left(), available.right() + 1 - size.width()),
            within(anchor.top(), available.top(), available.bottom() + 1 - size.height())};
}

}  // namespace volarium
