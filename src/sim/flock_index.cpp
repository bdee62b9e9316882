#include "sim/flock_index.h"

#include <algorithm>

namespace volarium {

namespace {

/// World units added to both ends of a query's reach, so a flyer on a cell's edge, or one whose
/// offset rounds a little short, is never on a cell the query leaves out.
constexpr double kQueryMargin = 1.0;
/// Half the band of heights the layers cover without a vertical wrap: the ground lies at -300
/// and flyers dive back from above 300.
constexpr float kOpenHalfHeight = 2.0f * kWorldHalfHeight;

}  // namespace

FlockIndex::Axis FlockIndex::axisOf(float half, float cellSize, bool wraps) {
    Axis axis;
    axis.half = half;
    axis.wraps = wraps;
    // A size of nothing gets the finest grid.
    const double span = 2.0 * half;
    const double fit = cellSize > 0.0f ? std::floor(span / static_cast<double>(cellSize)) : 0.0;
    axis.cells = fit >= 1.0 ? static_cast<int>(std::min<double>(fit, kMaxCellsPerSide))
                            : (cellSize > 0.0f ? 1 : kMaxCellsPerSide);
    axis.cellWidth = span / axis.cells;
    return axis;
}

int FlockIndex::cellAlong(const Axis& axis, float v) {
    // v is within the box on a wrapping axis, and not NaN on an open one; the far edge joins the
    // last cell.
    const double cell = (static_cast<double>(v) + axis.half) / axis.cellWidth;
    return static_cast<int>(std::clamp(cell, 0.0, axis.cells - 1.0));
}

FlockIndex::Span FlockIndex::spanAlong(const Axis& axis, float centre, float radius) {
    double low = std::floor((centre - (radius + kQueryMargin) + axis.half) / axis.cellWidth);
    double high = std::floor((centre + (radius + kQueryMargin) + axis.half) / axis.cellWidth);
    if (!axis.wraps) {  // the end cells hold every height beyond them
        low = std::clamp(low, 0.0, axis.cells - 1.0);
        high = std::clamp(high, 0.0, axis.cells - 1.0);
    }
    const double count = high - low + 1.0;
    if (!(count < axis.cells)) {  // also a radius of infinity or NaN
        return {0, axis.cells};
    }
    if (count <= 0.0) {
        return {0, 0};
    }
    // low lies within a period of the box, so it is small; bring it into 0..cells-1.
    const int first = static_cast<int>(low) % axis.cells;
    return {first < 0 ? first + axis.cells : first, static_cast<int>(count)};
}

bool FlockIndex::inWorldBox(const Point3& p) const {
    // Written so that NaN is outside.
    return std::fabs(p.x) <= kWorldHalfWidth && std::fabs(p.z) <= kWorldHalfWidth &&
           (!wrapVertically_ || std::fabs(p.y) <= kWorldHalfHeight) &&
           (wrapVertically_ || !std::isnan(p.y));
}

int FlockIndex::listOf(const Point3& p) const {
    if (!inWorldBox(p)) {
        return strayList();
    }
    const int cy = cellAlong(y_, p.y);
    return (cy * z_.cells + cellAlong(z_, p.z)) * x_.cells + cellAlong(x_, p.x);
}

void FlockIndex::reset(int count, float cellSize, bool wrapVertically) {
    wrapVertically_ = wrapVertically;
    x_ = axisOf(kWorldHalfWidth, cellSize, true);
    z_ = axisOf(kWorldHalfWidth, cellSize, true);
    y_ = wrapVertically ? axisOf(kWorldHalfHeight, cellSize, true)
                        : axisOf(kOpenHalfHeight, cellSize, false);
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    positions_.assign(n, Point3{});
    list_.assign(n, -1);
    next_.assign(n, -1);
    previous_.assign(n, -1);
    heads_.assign(static_cast<std::size_t>(x_.cells * y_.cells * z_.cells) + 1, -1);
}

void FlockIndex::unlink(int index) {
    const auto i = static_cast<std::size_t>(index);
    const int before = previous_[i];
    const int after = next_[i];
    if (before >= 0) {
        next_[static_cast<std::size_t>(before)] = after;
    } else {
        heads_[static_cast<std::size_t>(list_[i])] = after;
    }
    if (after >= 0) {
        previous_[static_cast<std::size_t>(after)] = before;
    }
}

void FlockIndex::place(int index, const Point3& position) {
    const auto i = static_cast<std::size_t>(index);
    positions_[i] = position;
    const int list = listOf(position);
    if (list == list_[i]) {
        return;
    }
    if (list_[i] >= 0) {
        unlink(index);
    }
    int& head = heads_[static_cast<std::size_t>(list)];
    list_[i] = list;
    previous_[i] = -1;
    next_[i] = head;
    if (head >= 0) {
        previous_[static_cast<std::size_t>(head)] = index;
    }
    head = index;
}

}  // namespace volarium
