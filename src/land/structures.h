#pragma once

#include <array>
#include <vector>

#include "land/landscape_types.h"
#include "land/terrain_triangle.h"

namespace volarium {

/// Height of a tower's flat top, height units (y = 450).
inline constexpr double kTowerTop = 30.0;
/// Where tower walls and sea-standing pier walls end, height units (y = -375).
inline constexpr double kWallBottom = -3.0;
/// The pier's ordinary deck, height units; also where its step walls start.
inline constexpr double kPierDeck = 8.0;

bool isTowerCell(StructureLayout layout, int row, int column);
bool isPierCell(StructureLayout layout, int row, int column);
/// The pier deck of a cell row: 12 at row 6, 16 at row 9, 8 elsewhere.
double pierDeckHeight(int row);

/// One side of a raised cell as drawn: two triangles, filled (lit, wall colour) or as an unlit
/// outline. Sides come cell by cell in row-major order, sides 0..3, filled before outline.
struct WallPiece {
    std::array<TerrainTriangle, 2> triangles;
    /// True: drawn as lines with lighting off; false: filled.
    bool outline = false;
    /// Cell row and column, 0..10.
    int row = 0;
    int column = 0;
    /// 0 = +z face, 1 = +x, 2 = -z, 3 = -x.
    int side = 0;
};

/// Appends the wall pieces of every structure cell, in drawing order.
void appendWalls(const TerrainSettings& settings, std::vector<WallPiece>& pieces);

}  // namespace volarium
