#include "base/height_bounds.h"

#include "base/cell_span.h"

namespace volarium {

namespace {

/// The blocks along one axis that a range meets, taken a unit wider against rounding.
CellSpan blocksMeeting(double low, double high) {
    constexpr double kMargin = 1.0;
    constexpr double kBlocksPerUnit =
        HeightBounds::kBlocksPerSide / static_cast<double>(kWorldWidth);
    return cellSpan(std::floor((low - kMargin + kWorldHalfWidth) * kBlocksPerUnit),
                    std::floor((high + kMargin + kWorldHalfWidth) * kBlocksPerUnit),
                    HeightBounds::kBlocksPerSide);
}

}  // namespace

void HeightBounds::assign(const Bins& bins) {
    bins_ = bins;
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
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(z0) || !std::isfinite(z1)) {
        return std::numeric_limits<float>::infinity();
    }
    const CellSpan columns = blocksMeeting(x0, x1);
    const CellSpan rows = blocksMeeting(z0, z1);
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
