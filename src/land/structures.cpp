/*
 * Decides which cells a layout raises and turns their sides into wall pieces for drawing. The cell
 * tests and the deck height depend on nothing but their arguments; appendWalls walks the grid with
 * them and hands each raised cell to a WallBuilder, with a bottom height per side and a mask of
 * the sides to draw. The builder adjusts the bottoms at the beach, converts grid units to world
 * positions and appends a filled piece, an outline piece or both to the caller's vector.
 */
#include "land/structures.h"

#include "land/terrain_colours.h"

namespace volarium {

// Cells run from 0 to 10, so 5 is the middle one and 3 and 7 lie two cells to either side of it.
bool isTowerCell(StructureLayout layout, int row, int column) {
    switch (layout) {
        case StructureLayout::OneTower:
            return row == 5 && column == 5;
        case StructureLayout::TwoTowers:
            return row == 5 && (column == 3 || column == 7);
        case StructureLayout::FourTowers:
            return (row == 3 || row == 7) && (column == 3 || column == 7);
        case StructureLayout::None:
        case StructureLayout::Pier:
            break;
    }
    return false;
}

bool isPierCell(StructureLayout layout, int row, int column) {
    return layout == StructureLayout::Pier && column == 5 && row >= 1 && row <= 9;
}

// Does not check that the row belongs to a pier, so callers test isPierCell first.
double pierDeckHeight(int row) {
    if (row == 6) {
        return 12.0;
    }
    if (row == 9) {
        return 16.0;
    }
    return kPierDeck;
}

namespace {

constexpr int kSideCount = 4;
// Indexed by side, so the order must match the side numbers: +z, +x, -z, -x.
constexpr std::array<Point3, kSideCount> kOutlineNormals{Point3{0, 0, 1}, Point3{1, 0, 0},
                                                         Point3{0, 0, -1}, Point3{-1, 0, 0}};

/// Bottom heights of one side, height units, at its P and Q ends.
struct SideBottom {
    double p;
    double q;
};

class WallBuilder {
public:
    WallBuilder(const TerrainSettings& settings, std::vector<WallPiece>& pieces)
        : s_(settings), pieces_(pieces) {}

    /// `bottoms` per side; a side not in `sides` (bit i = side i) is not drawn.
    void cell(int row, int column, double top, const std::array<double, kSideCount>& bottoms,
              unsigned sides, const ColourRGBA& colour) {
        for (int side = 0; side < kSideCount; ++side) {
            if ((sides & (1u << side)) != 0) {
                this->side(row, column, side, top, shoreline(row, side, bottoms[side]), colour);
            }
        }
    }

private:
    /// The beach line of row 3 lies at height 0, so a wall there does not reach below it on its
    /// -z edge.
    SideBottom shoreline(int row, int side, double bottom) const {
        // P and Q follow the corner order in side(): side 1 ends on the -z edge and side 3 starts
        // there, so one end of each is lifted to 0 and its bottom edge slopes. Side 2 lies wholly
        // on that edge.
        SideBottom b{bottom, bottom};
        if (s_.style == TerrainStyle::Coastline && row == 3) {
            if (side == 1) {
                b.q = 0.0;
            } else if (side == 2) {
                b = {0.0, 0.0};
            } else if (side == 3) {
                b.p = 0.0;
            }
        }
        return b;
    }

    // A deck at 8 gives 8 * 25 - 300 = -100.
    float y(double h) const { return static_cast<float>(h * s_.heightScale + kGroundY); }

    void side(int row, int column, int side, double top, SideBottom bottom,
              const ColourRGBA& colour) {
        const auto x0 = static_cast<float>(column * s_.spacingX - kTerrainHalfWidth);
        const auto x1 = static_cast<float>(column * s_.spacingX - kTerrainHalfWidth + s_.spacingX);
        const auto z0 = static_cast<float>(row * s_.spacingZ - kTerrainHalfWidth);
        const auto z1 = static_cast<float>(row * s_.spacingZ - kTerrainHalfWidth + s_.spacingZ);
        // The corners go round the cell, and side i spans entries i and i + 1. The first corner is
        // repeated at the end so that side 3 can read entry 4.
        const std::array<float, kSideCount + 1> xs{x0, x1, x1, x0, x0};
        const std::array<float, kSideCount + 1> zs{z1, z1, z0, z0, z1};
        const float t = y(top);
        const Point3 p{xs[side], t, zs[side]};
        const Point3 q{xs[side + 1], t, zs[side + 1]};
        const Point3 pb{p.x, y(bottom.p), p.z};
        const Point3 qb{q.x, y(bottom.q), q.z};

        WallPiece piece;
        piece.row = row;
        piece.column = column;
        piece.side = side;
        // Both triangles wind counter-clockwise seen from outside the cell; reordering the corners
        // would turn the geometric normal inwards.
        piece.triangles[0].positions = {p, pb, qb};
        piece.triangles[1].positions = {p, qb, q};
        if (s_.drawSolid) {
            for (TerrainTriangle& t3 : piece.triangles) {
                t3.setNormal(faceNormal(t3));
                t3.setColour(colour);
            }
            pieces_.push_back(piece);
        }
        // The filled piece is already stored as a copy, so the same positions can be given the
        // outline's normal and colour here.
        if (s_.drawWireframe) {
            piece.outline = true;
            for (TerrainTriangle& t3 : piece.triangles) {
                t3.setNormal(kOutlineNormals[side]);
                t3.setColour(outlineColour(s_.drawSolid));
            }
            pieces_.push_back(piece);
        }
    }

    // Held by reference, so the settings and the vector must outlive the builder.
    const TerrainSettings& s_;
    std::vector<WallPiece>& pieces_;
};

}  // namespace

void appendWalls(const TerrainSettings& settings, std::vector<WallPiece>& pieces) {
    if (!settings.drawSolid && !settings.drawWireframe) {
        return;
    }
    WallBuilder walls(settings, pieces);
    for (int row = 0; row < kGridCells; ++row) {
        for (int column = 0; column < kGridCells; ++column) {
            if (isTowerCell(settings.structure, row, column)) {
                walls.cell(row, column, kTowerTop,
                           {kWallBottom, kWallBottom, kWallBottom, kWallBottom}, 0xFu,
                           kTowerColour);
            }
            if (isPierCell(settings.structure, row, column)) {
                // Rows 1 and 2 stand on land, so their walls stop at height 0.
                const double bottom = row <= 2 ? 0.0 : kWallBottom;
                // Raised sections step up from the ordinary deck beside them.
                const double front = row == 6 ? kPierDeck : bottom;
                const double back = row == 6 || row == 9 ? kPierDeck : bottom;
                // Bits 1 and 3 are the long sides. Decks of equal height meet without a wall
                // between them, so end walls are added just at the steps and the pier's two ends:
                // row 9 gets side 0 from 16 down to -3, and side 2 from 16 down to 8.
                unsigned sides = 0b1010u;
                if (row == 6 || row == 9) {
                    sides |= 0b0001u;
                }
                if (row == 1 || row == 6 || row == 9) {
                    sides |= 0b0100u;
                }
                walls.cell(row, column, pierDeckHeight(row), {front, bottom, back, bottom}, sides,
                           kPierColour);
            }
        }
    }
}

}  // namespace volarium
