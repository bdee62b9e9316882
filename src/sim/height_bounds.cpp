/*
 * Bounds how high the bins reach under a rectangle: assign folds each block of bins into its
 * maximum, and highestIn takes the largest over the blocks the rectangle meets, so the answer may
 * overshoot but costs few lookups.
 */
#include "sim/height_bounds.h"

namespace volarium {

namespace {

/// The blocks along one axis that a range meets, wrapping: `count` from `first`.
struct BlockSpan {
    int first = 0;
    int count = 0;
};

BlockSpan blocksMeeting(double low, double high) {
    constexpr double kMargin = 1.0;
    constexpr double kBlockWidth = static_cast<double>(kWorldWidth) / HeightBounds::kBlocksPerSide;
    const double first = std::floor((low - kMargin + kWorldHalfWidth) / kBlockWidth);
    const double last = std::floor((high + kMargin + kWorldHalfWidth) / kBlockWidth);
    // Negated so that a NaN count would also take the whole side; capping the count here keeps
    // highestIn from visiting a block twice.
    if (!(last - first + 1.0 < HeightBounds::kBlocksPerSide)) {
        return {0, HeightBounds::kBlocksPerSide};
    }
    // The range lies within a period of the square, so first is small.
    const int start = static_cast<int>(first) % HeightBounds::kBlocksPerSide;
    // The remainder keeps its sign: blocks -1 to 1 give start -1, moved to the last block, and
    // count 3.
    return {start < 0 ? start + HeightBounds::kBlocksPerSide : start,
            static_cast<int>(last - first + 1.0)};
}

}  // namespace

void HeightBounds::assign(const Bins& bins) {
    bins_ = bins;
    // Lower than any finite height, so a block wholly below zero keeps its true maximum.
    blocks_.fill(-std::numeric_limits<float>::infinity());
    for (int row = 0; row < kBinsPerSide; ++row) {
        for (int column = 0; column < kBinsPerSide; ++column) {
            float& block = blocks_[static_cast<std::size_t>((row / kBlockBins) * kBlocksPerSide +
                                                            column / kBlockBins)];
            block = std::max(block, bins[static_cast<std::size_t>(row * kBinsPerSide + column)]);
        }
    }
}

float HeightBounds::highestIn(double x0, double x1, double z0, double z1) const {
    // Must precede the casts to int, which are undefined for NaN or infinity; the answer then sets
    // no limit.
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(z0) || !std::isfinite(z1)) {
        return std::numeric_limits<float>::infinity();
    }
    const BlockSpan columns = blocksMeeting(x0, x1);
    const BlockSpan rows = blocksMeeting(z0, z1);
    float highest = -std::numeric_limits<float>::infinity();
    for (int r = 0; r < rows.count; ++r) {
        const int row = (rows.first + r) % kBlocksPerSide;
        for (int c = 0; c < columns.count; ++c) {
            const int column = (columns.first + c) % kBlocksPerSide;
            highest =
                std::max(highest, blocks_[static_cast<std::size_t>(row * kBlocksPerSide + column)]);
        }
    }
    return highest;
}

}  // namespace volarium
