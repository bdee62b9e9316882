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

void HeightBounds::assignRows(const Bins& bins, int first, int last) {
    const auto at = [](int row, int column) {
        return static_cast<std::size_t>(row * kBinsPerSide + column);
    };
    std::copy(bins.begin() + static_cast<std::ptrdiff_t>(at(first, 0)),
              bins.begin() + static_cast<std::ptrdiff_t>(at(last + 1, 0)),
              bins_.begin() + static_cast<std::ptrdiff_t>(at(first, 0)));
    for (int blockRow = first / kBlockBins; blockRow <= last / kBlockBins; ++blockRow) {
        for (int blockColumn = 0; blockColumn < kBlocksPerSide; ++blockColumn) {
            float block = -std::numeric_limits<float>::infinity();
            for (int row = blockRow * kBlockBins; row < (blockRow + 1) * kBlockBins; ++row) {
                for (int column = blockColumn * kBlockBins; column < (blockColumn + 1) * kBlockBins;
                     ++column) {
                    block = std::max(block, bins_[at(row, column)]);
                }
            }
            blocks_[static_cast<std::size_t>(blockRow * kBlocksPerSide + blockColumn)] = block;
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
