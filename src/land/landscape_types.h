#pragma once

#include <array>

namespace volarium {

/// Colouring of the terrain surface.
enum class TerrainStyle : int { Green = 0, Chequered = 1, Coastline = 2 };

/// Lighting of the filled surface.
enum class ShadingMode : int { UnlitFlat = 0, Flat = 1, Gouraud = 2 };

/// Which towers or pier stand on the landscape.
enum class StructureLayout : int {
    None = 0,
    OneTower = 1,
    TwoTowers = 2,
    FourTowers = 3,
    Pier = 4
};

/// Corners per side of the height grid.
inline constexpr int kGridCorners = 12;
/// Cells per side of the terrain.
inline constexpr int kGridCells = 11;
inline constexpr int kCellCount = kGridCells * kGridCells;
/// Two triangles per cell, A then B.
inline constexpr int kTriangleCount = 2 * kCellCount;

/// Corner heights in height units, row-major: index = row * 12 + column.
using HeightGrid = std::array<double, kGridCorners * kGridCorners>;

/// World edges of the terrain square and the y of height 0.
inline constexpr double kTerrainHalfWidth = 1200.0;
inline constexpr double kGroundY = -300.0;

/// What the grid settings start at and are reset to on every build.
inline constexpr double kDefaultSpacing = 2400.0 / 11.0;
inline constexpr double kDefaultHeightScale = 25.0;

/// The settings a build reads besides the heights.
struct TerrainSettings {
    TerrainStyle style = TerrainStyle::Coastline;
    ShadingMode shading = ShadingMode::Flat;
    StructureLayout structure = StructureLayout::Pier;
    bool drawSolid = true;
    bool drawWireframe = false;
    /// World units between grid columns (x) and rows (z).
    double spacingX = kDefaultSpacing;
    double spacingZ = kDefaultSpacing;
    /// World units per height unit.
    double heightScale = kDefaultHeightScale;

    bool operator==(const TerrainSettings&) const = default;
};

}  // namespace volarium
