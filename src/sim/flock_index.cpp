#include "sim/flock_index.h"

#include <algorithm>

namespace volarium {

namespace {

/// World units added to both ends of a query's reach, so a flyer on a cell's edge, or one whose
/// offset rounds a little short, is never on a cell the query leaves out.
constexpr double kQueryMargin = 1.0;

}  // namespace

FlockIndex::Axis FlockIndex::axisOf(float half, float period, float reach) {
    Axis axis;
    axis.half = half;
    // Cells no narrower than the reach; a reach of nothing gets the finest grid.
    const double fit = reach > 0.0f ? std::floor(period / static_cast<double>(reach)) : 0.0;
    axis.cells = fit >= 1.0 ? static_cast<int>(std::min<double>(fit, kMaxCellsPerSide))
                            : (reach > 0.0f ? 1 : kMaxCellsPerSide);
    axis.cellWidth = static_cast<double>(period) / axis.cells;
    return axis;
}

int FlockIndex::cellAlong(const Axis& axis, float v) {
    // v is within the box, so the cell is never negative; the box's far edge joins the last cell.
    const int cell = static_cast<int>((static_cast<double>(v) + axis.half) / axis.cellWidth);
    return std::min(cell, axis.cells - 1);
}

FlockIndex::Span FlockIndex::spanAlong(const Axis& axis, float centre, float radius) {
    const double low = std::floor((centre - (radius + kQueryMargin) + axis.half) / axis.cellWidth);
    const double high = std::floor((centre + (radius + kQueryMargin) + axis.half) / axis.cellWidth);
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
    const int cy = wrapVertically_ ? cellAlong(y_, p.y) : 0;
    return (cy * z_.cells + cellAlong(z_, p.z)) * x_.cells + cellAlong(x_, p.x);
}

void FlockIndex::reset(int count, float reach, bool wrapVertically) {
    wrapVertically_ = wrapVertically;
    x_ = axisOf(kWorldHalfWidth, kWorldWidth, reach);
    z_ = axisOf(kWorldHalfWidth, kWorldWidth, reach);
    y_ = wrapVertically ? axisOf(kWorldHalfHeight, kWorldHeight, reach) : Axis{};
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
