/*
 * Refreshes bands of the height rasters and answers how high the ground may reach under a whole
 * rectangle. assignRows copies the fine bins, then derives from them the block maxima that
 * highestIn reads, so a wide look-ahead costs a few block look-ups. Rows follow z and columns
 * follow x in both.
 */
#include "base/height_bounds.h"

#include <algorithm>

#include "base/cell_span.h"

namespace volarium {

namespace {

/// The blocks along one axis that a finite range meets, taken a unit wider against rounding.
CellSpan blocksMeeting(double low, double high) {
    constexpr double kMargin = 1.0;
    constexpr double kBlocksPerUnit =
        HeightBounds::kBlocksPerSide / static_cast<double>(kWorldWidth);
    constexpr int kBlocks = HeightBounds::kBlocksPerSide;
    return cellSpan(cellFloor((low - kMargin + kWorldHalfWidth) * kBlocksPerUnit, kBlocks),
                    cellFloor((high + kMargin + kWorldHalfWidth) * kBlocksPerUnit, kBlocks),
                    kBlocks);
}

}  // namespace

void HeightBounds::assignRows(const Bins& tops, const Bins& floors, int first, int last) {
    const auto at = [](int row, int column) {
        return static_cast<std::size_t>(row * kBinsPerSide + column);
    };
    const auto rowsOf = [&](const Bins& from, Bins& to) {
        // The end is exclusive: with last = 43, at(44, 0) is 1936, the array's end.
        std::copy(from.begin() + static_cast<std::ptrdiff_t>(at(first, 0)),
                  from.begin() + static_cast<std::ptrdiff_t>(at(last + 1, 0)),
                  to.begin() + static_cast<std::ptrdiff_t>(at(first, 0)));
    };
    rowsOf(tops, bins_);
    rowsOf(floors, floors_);
    // Blocks are rescanned whole, rows outside the band included, since a lowered bin may have
    // been its block's maximum. Rows 5 to 9 touch blocks 1 and 2, so bin rows 4 to 11 are read,
    // which is why the copy comes first.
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
    // No height exceeds infinity, so such a range never passes as clear.
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(z0) || !std::isfinite(z1)) {
        return std::numeric_limits<float>::infinity();
    }
    const CellSpan columns = blocksMeeting(x0, x1);
    const CellSpan rows = blocksMeeting(z0, z1);
    float highest = -std::numeric_limits<float>::infinity();
    // Block 10 is followed by block 0, which carries a span across the world's wrap.
    const auto onward = [](int block) { return block + 1 == kBlocksPerSide ? 0 : block + 1; };
    for (int r = 0, row = rows.first; r < rows.count; ++r, row = onward(row)) {
        for (int c = 0, column = columns.first; c < columns.count; ++c, column = onward(column)) {
            highest =
                std::max(highest, blocks_[static_cast<std::size_t>(row * kBlocksPerSide + column)]);
        }
    }
    return highest;
}

}  // namespace volarium
