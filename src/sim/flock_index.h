#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "sim/flight_math.h"
#include "sim/point3.h"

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

/// A uniform grid of cells over the wrapping world that finds the flyers near a point without
/// looking at the whole flock. It only narrows the search: every flyer within a radius is among
/// the candidates it names, and callers apply their own exact test to those, so an answer built
/// on it is the one a scan of every flyer would give.
///
/// Flyers are filed by index at a position of their own, which the index keeps; moving one
/// moves its entry, so a flock stepped flyer by flyer is seen with the flyers already stepped at
/// their new places and the rest at their old ones. A flyer outside the world box (a long step,
/// a loaded file) is kept apart and named to every query; so is every flyer when the query's
/// centre itself lies outside the box.
class FlockIndex {
public:
    /// The most cells along one side: finer cells than this cost more to walk than they save.
    static constexpr int kMaxCellsPerSide = 32;

    /// Empties the index for flyers 0..count-1, none of them filed, with cells at least
    /// `cellSize` wide (a query of radius r looks at about 2r / cellSize + 1 cells a side). Heights
    /// wrap only when `wrapVertically`; otherwise the layers span the band flyers keep to, the
    /// lowest and highest taking every height beyond it. Allocates only when the flock or the grid
    /// outgrows what it had.
    void reset(int count, float cellSize, bool wrapVertically);
    /// Files flyer `index` at `position`, or moves its entry there.
    void place(int index, const Point3& position);

    int size() const { return static_cast<int>(positions_.size()); }
    /// Where flyer `index` was last filed.
    const Point3& position(int index) const { return positions_[static_cast<std::size_t>(index)]; }
    /// Where every flyer was last filed, by index.
    std::span<const Point3> positions() const { return positions_; }
    bool wrapsVertically() const { return wrapVertically_; }

    /// Calls visit(i) once for every filed flyer that may lie within `radius` of `centre`
    /// measured across the wrap, in no particular order: every flyer that does is among them.
    template <typename Visit>
    void forEachCandidate(const Point3& centre, float radius, Visit&& visit) const;

private:
    /// One axis of the grid.
    struct Axis {
        int cells = 1;
        double cellWidth = 0.0;
        float half = 0.0f;  ///< the cells run from -half to +half
        bool wraps = true;  ///< else the end cells reach on without bound
    };
    /// The cells along one axis a query covers: `count` of them from `first`, wrapping.
    struct Span {
        int first = 0;
        int count = 0;
    };
    static Axis axisOf(float half, float cellSize, bool wraps);
    static int cellAlong(const Axis& axis, float v);
    static Span spanAlong(const Axis& axis, float centre, float radius);
    bool inWorldBox(const Point3& p) const;
    /// The list `index` is filed in: a cell, or the one past the last cell for the stray.
    int listOf(const Point3& p) const;
    void unlink(int index);
    int strayList() const { return static_cast<int>(heads_.size()) - 1; }
    template <typename Visit>
    void forEachIn(int list, Visit& visit) const {
        // The visitor's stores may alias the lists as far as the compiler knows: read through
        // a local pointer, not reloaded from the vector each step.
        const int* next = next_.data();
        for (int i = heads_[static_cast<std::size_t>(list)]; i >= 0; i = next[i]) {
            visit(i);
        }
    }

    Axis x_, y_, z_;
    bool wrapVertically_ = false;
    std::vector<Point3> positions_;
    /// The list each flyer is in (-1: not filed) and its neighbours there (-1: none).
    std::vector<int> list_;
    std::vector<int> next_;
    std::vector<int> previous_;
    /// The first flyer of each cell's list, then of the stray list.
    std::vector<int> heads_;
};

template <typename Visit>
void FlockIndex::forEachCandidate(const Point3& centre, float radius, Visit&& visit) const {
    if (!inWorldBox(centre)) {
        // The one-correction wrap of a far centre reaches no predictable cells: name them all.
        for (int i = 0; i < size(); ++i) {
            if (list_[static_cast<std::size_t>(i)] >= 0) {
                visit(i);
            }
        }
        return;
    }
    const Span sx = spanAlong(x_, centre.x, radius);
    const Span sy = spanAlong(y_, centre.y, radius);
    const Span sz = spanAlong(z_, centre.z, radius);
    for (int j = 0; j < sy.count; ++j) {
        const int cy = (sy.first + j) % y_.cells;
        for (int k = 0; k < sz.count; ++k) {
            const int cz = (sz.first + k) % z_.cells;
            const int row = (cy * z_.cells + cz) * x_.cells;
            for (int m = 0; m < sx.count; ++m) {
                forEachIn(row + (sx.first + m) % x_.cells, visit);
            }
        }
    }
    forEachIn(strayList(), visit);
}

}  // namespace volarium
