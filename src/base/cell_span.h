#pragma once

namespace volarium {

/// A run of cells along one axis of a grid that wraps: `count` cells from `first`, carrying on
/// from the last cell to the first.
struct CellSpan {
    int first = 0;
    int count = 0;
};

/// The run from cell `low` to cell `high` among `cells`, both whole numbers as floor gives them
/// and within a period of the grid: every cell once when the run is as long as the grid or its
/// ends are not numbers (a reach of infinity or NaN), none when high is below low.
inline CellSpan cellSpan(double low, double high, int cells) {
    const double count = high - low + 1.0;
    if (!(count < cells)) {
        return {0, cells};
    }
    if (count <= 0.0) {
        return {0, 0};
    }
    // Nearly always within one period either side of the grid: a division only beyond.
    int first = static_cast<int>(low);
    if (first < -cells || first >= 2 * cells) {
        first %= cells;
    }
    first = first < 0 ? first + cells : first >= cells ? first - cells : first;
    return {first, static_cast<int>(count)};
}

}  // namespace volarium
