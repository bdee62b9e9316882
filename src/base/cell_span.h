#pragma once

#include <algorithm>

namespace volarium {

/// A run of cells along one axis of a grid that wraps: `count` cells from `first`, carrying on
/// from the last cell to the first.
struct CellSpan {
    int first = 0;
    int count = 0;
};

/// The floor of a place along an axis of `cells` cells, measured in cells from the grid's start:
/// held within two periods either side of the grid (a far or infinite place at those ends, NaN
/// at the low one) and shifted above zero, where a truncation is the floor. A margin in the
/// caller's reach covers the shift's rounding.
inline int cellFloor(double cell, int cells) {
    const int shift = 2 * cells;
    const double shifted = cell + shift;
    return static_cast<int>(shifted > 0.0 ? std::min(shifted, 5.0 * cells) : 0.0) - shift;
}

/// The run from cell `low` to cell `high` among `cells`, both as cellFloor gives them: every
/// cell once when the run is as long as the grid, none when high is below low.
inline CellSpan cellSpan(int low, int high, int cells) {
    const int count = high - low + 1;
    if (count >= cells) {
        return {0, cells};
    }
    if (count <= 0) {
        return {0, 0};
    }
    // Nearly always within a period either side of the grid: a division only beyond.
    int first = low < 0 ? low + cells : low >= cells ? low - cells : low;
    if (first < 0 || first >= cells) [[unlikely]] {
        first = (first % cells + cells) % cells;
    }
    return {first, count};
}

}  // namespace volarium
