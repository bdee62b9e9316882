#include "sim/flock_index.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace volarium {

namespace {

/// Half the band of heights the layers cover without a vertical wrap: the ground lies at -300
/// and flyers dive back from above 300.
constexpr float kOpenHalfHeight = kOpenWorldTop;

}  // namespace

double squareWithin(float radius) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const auto within = [radius](double square) {
        return static_cast<float>(std::sqrt(square)) <= radius;
    };
    if (!within(0.0)) {
        return -1.0;
    }
    if (within(kInfinity)) {
        return kInfinity;
    }
    // Both are monotonic, so the squares within form a run from 0; non-negative doubles order as
    // their bit patterns do. The run ends near the square of the midpoint between the radius and
    // the next float up, where rounding turns: a few steps from there find its last square.
    const auto up = [](double square) {
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(square) + 1);
    };
    const auto down = [](double square) {
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(square) - 1);
    };
    const double edge = (static_cast<double>(radius) +
                         std::nextafter(radius, std::numeric_limits<float>::infinity())) /
                        2.0;
    double square = edge * edge;
    for (int step = 0; step < 8 && square > 0.0 && square < kInfinity; ++step) {
        const bool in = within(square);
        if (in && !within(up(square))) {
            return square;
        }
        square = in ? up(square) : down(square);
    }
    // Far from there only at the ends of the float range: halve the run of bit patterns.
    auto in = std::bit_cast<std::uint64_t>(0.0);
    auto out = std::bit_cast<std::uint64_t>(kInfinity);
    while (out - in > 1) {
        const std::uint64_t middle = in + (out - in) / 2;
        (within(std::bit_cast<double>(middle)) ? in : out) = middle;
    }
    return std::bit_cast<double>(in);
}

FlockIndex::Axis FlockIndex::axisOf(float half, float cellSize, bool wraps) {
    Axis axis;
    axis.half = half;
    axis.wraps = wraps;
    // A size of nothing gets the finest grid.
    const double span = 2.0 * half;
    const double fit = cellSize > 0.0f ? std::floor(span / static_cast<double>(cellSize)) : 0.0;
    axis.cells = fit >= 1.0 ? static_cast<int>(std::min<double>(fit, kMaxCellsPerSide))
                            : (cellSize > 0.0f ? 1 : kMaxCellsPerSide);
    axis.cellsPerUnit = axis.cells / span;
    axis.cellsPerUnitF = static_cast<float>(axis.cellsPerUnit);
    axis.lastCell = static_cast<float>(axis.cells - 1);
    return axis;
}

int FlockIndex::cellOf(const Point3& p) const {
    if (!inWorldBox(p)) {
        return cellCount();
    }
    const int cy = cellAlong(y_, p.y);
    return (cy * z_.cells + cellAlong(z_, p.z)) * x_.cells + cellAlong(x_, p.x);
}

void FlockIndex::layOut(int count, float cellSize, bool wrapVertically) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    wrapVertically_ = wrapVertically;
    positions_.resize(n);
    inSlabs_ = n <= kMaxInOrder;
    slabsFor_ = cellSize;
    if (inSlabs_) {
        // Slabs half a cell wide: a query of the widest reach spans nine or ten on each axis.
        const float slab = cellSize / 2.0f;
        x_ = axisOf(kWorldHalfWidth, slab, true);
        z_ = axisOf(kWorldHalfWidth, slab, true);
        y_ = wrapVertically ? axisOf(kWorldHalfHeight, slab, true)
                            : axisOf(kOpenHalfHeight, slab, false);
        slabMembers_[0].resize(static_cast<std::size_t>(x_.cells));
        slabMembers_[1].resize(static_cast<std::size_t>(y_.cells));
        slabMembers_[2].resize(static_cast<std::size_t>(z_.cells));
        slabs_.resize(n);
        return;
    }
    // A small flock in a fine grid would spend its time on empty cells: coarser cells until
    // there are no more than a few per flyer.
    const int enough = 4 * static_cast<int>(n) + 64;
    for (float size = cellSize;; size = size > 0.0f ? 2.0f * size : 1.0f) {
        x_ = axisOf(kWorldHalfWidth, size, true);
        z_ = axisOf(kWorldHalfWidth, size, true);
        y_ = wrapVertically ? axisOf(kWorldHalfHeight, size, true)
                            : axisOf(kOpenHalfHeight, size, false);
        if (cellCount() <= enough || !(size < kWorldWidth)) {
            break;
        }
    }
    cell_.resize(n);
    slot_.resize(n);
    used_.assign(static_cast<std::size_t>(cellCount()), 0);
    start_.resize(static_cast<std::size_t>(cellCount()) + 1);
    strays_.clear();
    strays_.reserve(n);
}

FlockIndex::Slabs FlockIndex::slabsOf(const Point3& p) const {
    if (!inWorldBox(p)) {
        return {-1, -1, -1};
    }
    return {cellAlong(x_, p.x), cellAlong(y_, p.y), cellAlong(z_, p.z)};
}

void FlockIndex::markSlabs(int index, const Slabs& slabs, bool member) {
    const auto word = static_cast<std::size_t>(index / 64);
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    const auto mark = [&](std::uint64_t& bits) { bits = member ? bits | bit : bits & ~bit; };
    if (slabs[0] < 0) {
        mark(strayMembers_[word]);
        return;
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
        mark(slabMembers_[axis][static_cast<std::size_t>(slabs[axis])][word]);
    }
}

void FlockIndex::fileAll() {
    if (inSlabs_) {
        for (std::vector<Members>& slabs : slabMembers_) {
            std::fill(slabs.begin(), slabs.end(), Members{});
        }
        strayMembers_ = {};
        for (std::size_t i = 0; i < positions_.size(); ++i) {
            slabs_[i] = slabsOf(positions_[i]);
            markSlabs(static_cast<int>(i), slabs_[i], true);
        }
        return;
    }
    // Counted, then laid out cell by cell with room to spare, then filed in index order.
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        cell_[i] = cellOf(positions_[i]);
        if (cell_[i] < cellCount()) {
            ++used_[static_cast<std::size_t>(cell_[i])];
        }
    }
    int next = 0;
    for (std::size_t c = 0; c < used_.size(); ++c) {
        start_[c] = next;
        next += used_[c] + kSpareEntries;
        used_[c] = 0;
    }
    start_.back() = next;
    entries_.resize(static_cast<std::size_t>(next));
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        insert(static_cast<int>(i), cell_[i]);
    }
}

void FlockIndex::insert(int index, int cell) {
    const auto i = static_cast<std::size_t>(index);
    const Entry entry{positions_[i], index};
    if (cell < cellCount()) {
        const auto c = static_cast<std::size_t>(cell);
        if (start_[c] + used_[c] < start_[c + 1]) {
            cell_[i] = cell;
            slot_[i] = start_[c] + used_[c]++;
            entries_[static_cast<std::size_t>(slot_[i])] = entry;
            return;
        }
    }
    cell_[i] = cellCount();
    slot_[i] = static_cast<int>(strays_.size());
    strays_.push_back(entry);  // room for the whole flock is reserved
}

void FlockIndex::remove(int index) {
    // The last entry of the block or list takes the freed place.
    const auto i = static_cast<std::size_t>(index);
    const auto slot = static_cast<std::size_t>(slot_[i]);
    Entry* moved = nullptr;
    if (cell_[i] < cellCount()) {
        const auto c = static_cast<std::size_t>(cell_[i]);
        const auto last = static_cast<std::size_t>(start_[c] + --used_[c]);
        entries_[slot] = entries_[last];
        moved = &entries_[slot];
    } else {
        strays_[slot] = strays_.back();
        strays_.pop_back();
        moved = slot < strays_.size() ? &strays_[slot] : nullptr;
    }
    if (moved != nullptr) {
        slot_[static_cast<std::size_t>(moved->index)] = static_cast<int>(slot);
    }
}

void FlockIndex::place(int index, const Point3& position) {
    const auto i = static_cast<std::size_t>(index);
    positions_[i] = position;
    if (inSlabs_) {
        const Slabs now = slabsOf(position);
        if (now != slabs_[i]) {
            markSlabs(index, slabs_[i], false);
            markSlabs(index, now, true);
            slabs_[i] = now;
        }
        return;
    }
    const int cell = cellOf(position);
    if (cell == cell_[i]) {
        const auto slot = static_cast<std::size_t>(slot_[i]);
        (cell < cellCount() ? entries_[slot] : strays_[slot]).position = position;
        return;
    }
    remove(index);
    insert(index, cell);
}

}  // namespace volarium
