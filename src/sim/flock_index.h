#pragma once

#include <cmath>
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

private:
    /// One axis of the grid.
    struct Axis {
        int cells = 1;
        double cellsPerUnit = 0.0;
        float half = 0.0f;  ///< the cells run from -half to +half
        bool wraps = true;  ///< else the end cells reach on without bound
    };
    /// A flyer in a cell's block or on the stray list.
    struct Entry {
        Point3 position;
        int index;
    };
    /// Room each block keeps for flyers moving in between filings, beyond those filed there.
    static constexpr int kSpareEntries = 2;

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
};

template <typename Visit>
void FlockIndex::forEachCandidate(const Point3& centre, float radius, Visit&& visit) const {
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

}  // namespace volarium
