#pragma once

#include <array>
#include <vector>

#include "land/landscape_types.h"
#include "land/structures.h"
#include "land/terrain_triangle.h"

namespace volarium {

/// Height of a vertex of cell (row, column) at grid corner (cornerRow, cornerColumn), height
/// units: a raised cell's flat top, else the grid value.
double cornerHeight(const HeightGrid& heights, StructureLayout layout, int row, int column,
                    int cornerRow, int cornerColumn);

/// Everything a build computes: what the ground query reads and what drawing emits.
class TerrainGeometry {
public:
    using Triangles = std::array<TerrainTriangle, kTriangleCount>;
    /// One height per cell, world y.
    using CellHeights = std::array<float, kCellCount>;
    /// Upper bounds of the surface for the ground query, world y.
    struct Tops {
        /// Per cell: its highest vertex.
        CellHeights cell;
        /// Per cell: its lowest vertex.
        CellHeights floor;
        /// Per cell: the highest vertex of it and its eight neighbours, which covers every cell
        /// the query may walk to from its estimate.
        CellHeights nearby;
        /// Per column: the highest of `nearby` down the whole column.
        std::array<float, kGridCells> column;
        /// The highest vertex of all.
        float highest;
    };

    /// A run of cell rows, `first` to `last`, within 0..10.
    struct CellRows {
        int first;
        int last;
    };
    static constexpr CellRows kAllRows{0, kGridCells - 1};

    TerrainGeometry();

    /// Recomputes from the heights and settings. The surface is always recomputed; face normals
    /// only with the filled surface and outlines only with the overlay, as drawing needs them.
    void build(const HeightGrid& heights, const TerrainSettings& settings);
    /// Recomputes only what the cells of `rows` reach: their surface, face normals and outlines,
    /// the smoothed normals of their corners and the tops. Gives exactly what build gives when
    /// the settings and every other cell's heights are those of the last build.
    void rebuildRows(const HeightGrid& heights, const TerrainSettings& settings, CellRows rows);

    /// Filled surface, cell-major, A then B.
    const Triangles& surface() const { return surface_; }
    /// Outline copies of the surface as last built with the overlay on.
    const Triangles& outline() const { return outline_; }
    const std::array<Point3, kTriangleCount>& faceNormals() const { return faceNormals_; }
    /// Wall sides in drawing order.
    const std::vector<WallPiece>& walls() const { return walls_; }
    /// No point above these can be below the ground, and every point below the floors is;
    /// infinite before the first build.
    const Tops& tops() const { return tops_; }

private:
    void buildSurface(const HeightGrid& heights, const TerrainSettings& s, CellRows rows);
    void smoothNormals(CellRows rows);
    void findTops(CellRows rows);
    void copyOutlines(const TerrainSettings& s, CellRows rows);

    Triangles surface_;
    Triangles outline_;
    std::array<Point3, kTriangleCount> faceNormals_{};
    std::vector<WallPiece> walls_;
    Tops tops_;
};

}  // namespace volarium
