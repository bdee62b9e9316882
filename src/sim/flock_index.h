#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "base/cell_span.h"
#include "base/flight_math.h"
#include "base/point3.h"

namespace volarium {

/// The offset from `centre` to `p`'s nearest copy across the wrap, as the flock measures it: one
/// wrap correction per axis, y only when `wrapVertically`. A flyer is within a radius of another
/// when this offset's length is; a component beyond the radius can only make the length longer.
inline Point3 wrappedOffset(const Point3& centre, const Point3& p, bool wrapVertically) {
    // Selections rather than branches: the scans measure many pairs with unpredictable answers.
    const auto wrap = [](float v, float half, float period) {
        v = v > half ? v - period : v;
        return v < -half ? v + period : v;
    };
    const float y = p.y - centre.y;
    return {wrap(p.x - centre.x, kWorldHalfWidth, kWorldWidth),
            wrapVertically ? wrap(y, kWorldHalfHeight, kWorldHeight) : y,
            wrap(p.z - centre.z, kWorldHalfWidth, kWorldWidth)};
}

/// The largest square whose root, rounded to float as Point3::length rounds it, is at most
/// `radius`: an offset whose squared length, summed as length sums it, is at most this is within
/// the radius, and no other is. -1 when no length is within (a negative or NaN radius).
double squareWithin(float radius);

/// A uniform grid of cells over the wrapping world that finds the flyers near a point without
/// looking at the whole flock. It only narrows the search: every flyer within a radius is among
/// the candidates it names, and callers apply their own exact test to those, so an answer built
/// on it is the one a scan of every flyer would give.
///
/// Each cell keeps its flyers' places side by side in one block, so a query streams through
/// memory rather than chasing links. The flock is filed whole, then moved flyer by flyer: a flock
/// stepped one flyer at a time is seen with the flyers already stepped at their new places and the
/// rest at their old ones. A flyer outside the world box (a long step, a loaded file), or one
/// moving into a cell whose block is full, is kept on a stray list named to every query; every
/// flyer is named when the query's centre itself lies outside the box.
///
/// A small flock, of at most kMaxInOrder flyers, is filed in slabs instead: along each axis, the
/// flyers in each slab as a set of bits. A query joins the sets of the slabs its reach spans on
/// each axis and keeps the flyers found on all three, in index order with nothing to sort, among
/// far fewer candidates than whole cells would name.
class FlockIndex {
public:
    /// The most cells along one side: finer cells than this cost more to walk than they save.
    static constexpr int kMaxCellsPerSide = 32;

    /// Files flyers 0..count-1 at position(i), with cells at least `cellSize` wide (a query of
    /// radius r looks at about 2r / cellSize + 1 cells a side) and never many more cells than
    /// flyers. Heights wrap only when `wrapVertically`; otherwise the layers span the band flyers
    /// keep to, the lowest and highest taking every height beyond it. Allocates only when the
    /// flock or the grid outgrows what it had.
    template <typename PositionOf>
    void rebuild(int count, float cellSize, bool wrapVertically, PositionOf&& position) {
        if (inSlabs_ && count == size() && wrapVertically == wrapVertically_ &&
            std::bit_cast<std::uint32_t>(cellSize) == std::bit_cast<std::uint32_t>(slabsFor_)) {
            // Laid out as before, with every flyer filed where it was placed: only a flyer moved
            // since is filed again, and the sets come out as a filing afresh makes them.
            for (int i = 0; i < count; ++i) {
                const Point3 p = position(i);
                const Point3& filed = positions_[static_cast<std::size_t>(i)];
                if (std::bit_cast<std::array<std::uint32_t, 3>>(p) !=
                    std::bit_cast<std::array<std::uint32_t, 3>>(filed)) {
                    place(i, p);
                }
            }
            return;
        }
        layOut(count, cellSize, wrapVertically);
        for (std::size_t i = 0; i < positions_.size(); ++i) {
            positions_[i] = position(static_cast<int>(i));
        }
        fileAll();
    }
    /// Moves flyer `index`'s entry to `position`.
    void place(int index, const Point3& position);

    int size() const { return static_cast<int>(positions_.size()); }
    /// Where flyer `index` is filed.
    const Point3& position(int index) const { return positions_[static_cast<std::size_t>(index)]; }
    /// Where every flyer is filed, by index.
    std::span<const Point3> positions() const { return positions_; }
    bool wrapsVertically() const { return wrapVertically_; }

    /// Calls visit(i, position) once for every flyer that may lie within `radius` of `centre`
    /// measured across the wrap, in no particular order: every flyer that does is among them.
    template <typename Visit>
    void forEachCandidate(const Point3& centre, float radius, Visit&& visit) const;

    /// The most flyers filed in slabs.
    static constexpr int kMaxInOrder = 256;
    /// True for a flock filed in slabs, which names its candidates in order.
    bool namesInOrder() const { return inSlabs_; }
    /// As forEachCandidate, in rising index order; only while namesInOrder().
    template <typename Visit>
    void forEachCandidateInOrder(const Point3& centre, float radius, Visit&& visit) const;

private:
    /// One axis of the grid.
    struct Axis {
        int cells = 1;
        double cellsPerUnit = 0.0;
        float half = 0.0f;  ///< the cells run from -half to +half
        bool wraps = true;  ///< else the end cells reach on without bound
        /// The same in float, for filing: a query's margin dwarfs the difference.
        float cellsPerUnitF = 0.0f;
        float lastCell = 0.0f;
    };
    /// A flyer in a cell's block or on the stray list.
    struct Entry {
        Point3 position;
        int index;
    };
    /// Room each block keeps for flyers moving in between filings, beyond those filed there.
    static constexpr int kSpareEntries = 2;
    /// World units added to both ends of a query's reach, so a flyer on a cell's edge, or one
    /// whose offset rounds a little short, is never on a cell the query leaves out.
    static constexpr double kQueryMargin = 1.0;
    /// Flyers as bits: flyer i at bit i % 64 of word i / 64.
    using Members = std::array<std::uint64_t, kMaxInOrder / 64>;
    /// A flyer's slab along x, y and z; all -1 for a stray.
    using Slabs = std::array<int, 3>;

    static Axis axisOf(float half, float cellSize, bool wraps);
    static int cellAlong(const Axis& axis, float v);
    static CellSpan spanAlong(const Axis& axis, float centre, float radius);
    bool inWorldBox(const Point3& p) const;
    int cellCount() const { return x_.cells * y_.cells * z_.cells; }
    /// The cell for a place, or cellCount() for the stray list.
    int cellOf(const Point3& p) const;
    void layOut(int count, float cellSize, bool wrapVertically);
    void fileAll();
    /// Puts flyer `index` into cell `cell`'s block, or onto the stray list when that is full.
    void insert(int index, int cell);
    void remove(int index);
    Slabs slabsOf(const Point3& p) const;
    /// Adds flyer `index` to, or takes it from, the slabs' sets.
    void markSlabs(int index, const Slabs& slabs, bool member);

    Axis x_, y_, z_;
    bool wrapVertically_ = false;
    std::vector<Point3> positions_;
    /// Per flyer: its cell (cellCount() for the stray list) and its entry's place there.
    std::vector<int> cell_;
    std::vector<int> slot_;
    /// Every cell's block, one after another: cell c's runs from start_[c], used_[c] long, up to
    /// start_[c + 1].
    std::vector<Entry> entries_;
    std::vector<int> start_;
    std::vector<int> used_;
    std::vector<Entry> strays_;
    /// Filed in slabs: x_, y_ and z_ lay the slabs out, and the cells' blocks are left empty.
    bool inSlabs_ = false;
    float slabsFor_ = 0.0f;  ///< the cell size the slabs were laid out for
    std::array<std::vector<Members>, 3> slabMembers_;  ///< per axis, per slab
    Members strayMembers_{};
    std::vector<Slabs> slabs_;  ///< per flyer
};

inline int FlockIndex::cellAlong(const Axis& axis, float v) {
    // v is within the box on a wrapping axis, and not NaN on an open one; the far edge joins the
    // last cell.
    const float cell = (v + axis.half) * axis.cellsPerUnitF;
    return static_cast<int>(std::clamp(cell, 0.0f, axis.lastCell));
}

inline CellSpan FlockIndex::spanAlong(const Axis& axis, float centre, float radius) {
    const double reach = radius + kQueryMargin;
    // A reach across the whole grid (infinity and NaN too) takes every cell.
    if (!(reach < 2.0 * axis.half)) {
        return {0, axis.cells};
    }
    // An open axis's centre may lie at any height: cellFloor holds it near the grid.
    int low = cellFloor((centre - reach + axis.half) * axis.cellsPerUnit, axis.cells);
    int high = cellFloor((centre + reach + axis.half) * axis.cellsPerUnit, axis.cells);
    if (!axis.wraps) {  // the end cells hold every height beyond them
        low = std::clamp(low, 0, axis.cells - 1);
        high = std::clamp(high, 0, axis.cells - 1);
    }
    return cellSpan(low, high, axis.cells);
}

inline bool FlockIndex::inWorldBox(const Point3& p) const {
    // Written so that NaN is outside.
    return std::fabs(p.x) <= kWorldHalfWidth && std::fabs(p.z) <= kWorldHalfWidth &&
           (!wrapVertically_ || std::fabs(p.y) <= kWorldHalfHeight) &&
           (wrapVertically_ || !std::isnan(p.y));
}

template <typename Visit>
void FlockIndex::forEachCandidate(const Point3& centre, float radius, Visit&& visit) const {
    if (inSlabs_) {
        forEachCandidateInOrder(centre, radius, visit);
        return;
    }
    if (!inWorldBox(centre)) {
        // The one-correction wrap of a far centre reaches no predictable cells: name them all.
        for (int i = 0; i < size(); ++i) {
            visit(i, positions_[static_cast<std::size_t>(i)]);
        }
        return;
    }
    const CellSpan sx = spanAlong(x_, centre.x, radius);
    const CellSpan sy = spanAlong(y_, centre.y, radius);
    const CellSpan sz = spanAlong(z_, centre.z, radius);
    // The visitor's stores may alias the blocks as far as the compiler knows: read through local
    // pointers, not reloaded from the vectors each step.
    const Entry* const entries = entries_.data();
    const int* const start = start_.data();
    const int* const used = used_.data();
    // Each run steps on from its first cell and turns back to cell 0 past the last: no division
    // per cell.
    const auto onward = [](int cell, int cells) { return cell + 1 == cells ? 0 : cell + 1; };
    for (int j = 0, cy = sy.first; j < sy.count; ++j, cy = onward(cy, y_.cells)) {
        for (int k = 0, cz = sz.first; k < sz.count; ++k, cz = onward(cz, z_.cells)) {
            const int row = (cy * z_.cells + cz) * x_.cells;
            for (int m = 0, cx = sx.first; m < sx.count; ++m, cx = onward(cx, x_.cells)) {
                const int cell = row + cx;
                const Entry* e = entries + start[cell];
                for (const Entry* end = e + used[cell]; e != end; ++e) {
                    visit(e->index, e->position);
                }
            }
        }
    }
    for (const Entry& e : strays_) {
        visit(e.index, e.position);
    }
}

template <typename Visit>
void FlockIndex::forEachCandidateInOrder(const Point3& centre, float radius, Visit&& visit) const {
    // Every word is joined, the flock's or not: a fixed count the compiler unrolls.
    constexpr std::size_t words = std::tuple_size_v<Members>;
    Members found{};
    if (!inWorldBox(centre)) {
        // As forEachCandidate: a far centre names every flyer.
        for (std::size_t i = 0; i < positions_.size(); ++i) {
            found[i / 64] |= std::uint64_t{1} << (i % 64);
        }
    } else {
        // The flyers in the slabs the reach spans on every axis, and the strays.
        found.fill(~std::uint64_t{0});
        const std::array<const Axis*, 3> axes{&x_, &y_, &z_};
        const std::array<float, 3> at{centre.x, centre.y, centre.z};
        for (std::size_t a = 0; a < 3; ++a) {
            const Axis& axis = *axes[a];
            const CellSpan span = spanAlong(axis, at[a], radius);
            const Members* const slabs = slabMembers_[a].data();
            Members joined{};
            for (int k = 0, slab = span.first; k < span.count;
                 ++k, slab = slab + 1 == axis.cells ? 0 : slab + 1) {
                for (std::size_t w = 0; w < words; ++w) {
                    joined[w] |= slabs[slab][w];
                }
            }
            for (std::size_t w = 0; w < words; ++w) {
                found[w] &= joined[w];
            }
        }
        for (std::size_t w = 0; w < words; ++w) {
            found[w] |= strayMembers_[w];
        }
    }
    const Point3* const positions = positions_.data();
    const std::size_t used = (positions_.size() + 63) / 64;
    for (std::size_t w = 0; w < used; ++w) {
        for (std::uint64_t bits = found[w]; bits != 0; bits &= bits - 1) {
            const int i = static_cast<int>(w * 64) + std::countr_zero(bits);
            visit(i, positions[i]);
        }
    }
}

}  // namespace volarium
