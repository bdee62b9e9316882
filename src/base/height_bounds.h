#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "base/flight_math.h"
#include "base/point3.h"

namespace volarium {

/// Upper and lower bounds of the ground's height on a raster of square bins over the world square,
/// made when the ground is built. Land avoidance asks about dozens of points per flyer and frame:
/// nearly all of them are plainly in the air, and of the rest most lie plainly under the ground
/// (the side points of a way out are asked well below the flyer). One multiplication and one
/// look-up answer those, inline, before the full ground query is made; a coarser raster of the
/// upper bounds answers a whole look-ahead.
class HeightBounds {
public:
    static constexpr int kBinsPerSide = 44;
    static constexpr float kBinsPerUnit = kBinsPerSide / kWorldWidth;
    /// Bins per side of a block of the coarse raster.
    static constexpr int kBlockBins = 4;
    static constexpr int kBlocksPerSide = kBinsPerSide / kBlockBins;
    using Bins = std::array<float, kBinsPerSide * kBinsPerSide>;

    /// Unknown ground: no point is clearly above or below it.
    HeightBounds() {
        bins_.fill(std::numeric_limits<float>::infinity());
        floors_.fill(-std::numeric_limits<float>::infinity());
        blocks_.fill(std::numeric_limits<float>::infinity());
    }

    /// Takes the bounds of bin rows `first` to `last`, row by row: bin (row, column) of `tops`
    /// must hold the y above which no point of it is below the ground, and of `floors` the y
    /// below which every point of it is. The other rows keep their bounds.
    void assignRows(const Bins& tops, const Bins& floors, int first, int last);

    /// True only when the ground surely lies below y at (x, z); false says nothing. Points
    /// outside the square are bounded by its edge, as the ground query answers them.
    bool clearlyAbove(float x, float y, float z) const {
        const std::size_t bin = binAt(x, z);
        return bin != kNoBin && y > bins_[bin];
    }
    /// clearlyAbove for a point whose x and z are known to lie within the square.
    bool clearlyAboveInSquare(const Point3& p) const {
        return p.y > bins_[static_cast<std::size_t>(binOf(p.z) * kBinsPerSide + binOf(p.x))];
    }
    /// True only when the ground surely lies above y at (x, z); false says nothing.
    bool clearlyBelow(float x, float y, float z) const {
        const std::size_t bin = binAt(x, z);
        return bin != kNoBin && y < floors_[bin];
    }

    /// The highest bound over every point of the world square that is congruent, across the
    /// wrap, to a point of [x0, x1] x [z0, z1] (taken a unit wider, against rounding): a point
    /// there above it is clearly above. Infinity for ranges that are not finite.
    float highestIn(double x0, double x1, double z0, double z1) const;

    /// Bin `i` along an axis covers world units [i, i + 1) / kBinsPerUnit - 1200; the last bin
    /// also takes the far edge.
    static int binOf(float v) {
        return std::min(static_cast<int>((v + kWorldHalfWidth) * kBinsPerUnit), kBinsPerSide - 1);
    }
    /// Where bin `i` begins along an axis, world units.
    static double binStart(int i) {
        return i / static_cast<double>(kBinsPerUnit) - kWorldHalfWidth;
    }

private:
    static constexpr std::size_t kNoBin = ~std::size_t{0};
    /// The bin of (x, z), points outside the square taken at its edge; kNoBin for NaN.
    static std::size_t binAt(float x, float z) {
        const float edge = kWorldHalfWidth;
        if (!(std::fabs(x) <= edge)) {
            if (std::isnan(x)) {
                return kNoBin;
            }
            x = std::clamp(x, -edge, edge);
        }
        if (!(std::fabs(z) <= edge)) {
            if (std::isnan(z)) {
                return kNoBin;
            }
            z = std::clamp(z, -edge, edge);
        }
        return static_cast<std::size_t>(binOf(z) * kBinsPerSide + binOf(x));
    }

    Bins bins_;
    Bins floors_;
    /// The highest bin of each block of kBlockBins x kBlockBins bins.
    std::array<float, kBlocksPerSide * kBlocksPerSide> blocks_;
};

}  // namespace volarium
