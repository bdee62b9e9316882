/*
 * Turns the height grid into drawable triangles, two per cell, and into the height bounds the
 * ground query reads. Each cell has vertices of its own, so neighbours can differ in colour and
 * height at a corner they share. buildSurface goes first, filling the triangles and face normals
 * that findTops, smoothNormals and copyOutlines then read. A partial rebuild leaves the other
 * rows' results in place and reads some of them back, so it relies on an earlier full build with
 * the same settings.
 */
#include "land/terrain_geometry.h"

#include <algorithm>
#include <limits>

#include "land/terrain_colours.h"

namespace volarium {

namespace {

/// The most wall pieces any layout produces (the pier's 23 sides, filled and outlined), so
/// rebuilding every frame under the animated sea reuses the same storage.
constexpr std::size_t kMaxWallPieces = 23 * 2;

// A raised cell takes its structure's colour whatever the style; the style decides only the rest.
ColourRGBA cellColour(const TerrainSettings& s, int row, int column) {
    if (isTowerCell(s.structure, row, column)) {
        return kTowerColour;
    }
    if (isPierCell(s.structure, row, column)) {
        return kPierColour;
    }
    return styleColour(s.style, row, column);
}

// Row-major: with 11 cells to a row, cell (4, 0) is 44 and its triangles are 88 and 89. Row `last
// + 1`, column 0 gives the end bound of a run of rows, even one past the grid.
std::size_t cellIndex(int row, int column) {
    return static_cast<std::size_t>(row * kGridCells + column);
}

}  // namespace

double cornerHeight(const HeightGrid& heights, StructureLayout layout, int row, int column,
                    int cornerRow, int cornerColumn) {
    // The raised tests go by the cell, not the corner: a raised cell is level throughout, while an
    // ordinary neighbour keeps the grid value at the same corner. cellColour also tests tower
    // before pier, so height and colour agree.
    if (isTowerCell(layout, row, column)) {
        return kTowerTop;
    }
    if (isPierCell(layout, row, column)) {
        return pierDeckHeight(row);
    }
    return heights[static_cast<std::size_t>(cornerRow * kGridCorners + cornerColumn)];
}

TerrainGeometry::TerrainGeometry() {
    walls_.reserve(kMaxWallPieces);
    const float unknown = std::numeric_limits<float>::infinity();
    // Infinite bounds rule no height out, so nothing is judged above or below the ground before
    // there is a surface.
    tops_.cell.fill(unknown);
    tops_.floor.fill(-unknown);
    tops_.nearby.fill(unknown);
    tops_.column.fill(unknown);
    tops_.highest = unknown;
}

void TerrainGeometry::build(const HeightGrid& heights, const TerrainSettings& s) {
    rebuildRows(heights, s, kAllRows);
    // Walls depend on the settings alone, not on the heights, which is why rebuildRows can leave
    // them as they are. Clearing keeps the reserved storage.
    walls_.clear();
    appendWalls(s, walls_);
}

void TerrainGeometry::rebuildRows(const HeightGrid& heights, const TerrainSettings& s,
                                  CellRows rows) {
    buildSurface(heights, s, rows);
    findTops(rows);
    // Smoothing sums face normals, which buildSurface computes only for the filled surface.
    // Otherwise the vertices keep the normals buildSurface gave them.
    if (s.shading == ShadingMode::Gouraud && s.drawSolid) {
        smoothNormals(rows);
    }
    if (s.drawWireframe) {
        copyOutlines(s, rows);
    }
}

void TerrainGeometry::copyOutlines(const TerrainSettings& s, CellRows rows) {
    const ColourRGBA& colour = outlineColour(s.drawSolid);
    // Rows 4 to 4 copy triangles 88 up to, but not including, 110. Only the positions survive from
    // the surface: colour and normal are replaced, so smoothing does not affect the outlines.
    for (std::size_t i = 2 * cellIndex(rows.first, 0); i < 2 * cellIndex(rows.last + 1, 0); ++i) {
        outline_[i] = surface_[i];
        outline_[i].setColour(colour);
        outline_[i].setNormal({0, 1, 0});
    }
}

void TerrainGeometry::buildSurface(const HeightGrid& heights, const TerrainSettings& s,
                                   CellRows rows) {
    for (int r = rows.first; r <= rows.last; ++r) {
        for (int c = 0; c < kGridCells; ++c) {
            const ColourRGBA colour = cellColour(s, r, c);
            auto vertex = [&](int cornerRow, int cornerColumn) {
                TerrainVertex v;
                v.colour = colour;
                v.position = {static_cast<float>(cornerColumn * s.spacingX - kTerrainHalfWidth),
                              static_cast<float>(cornerHeight(heights, s.structure, r, c, cornerRow,
                                                              cornerColumn) *
                                                     s.heightScale +
                                                 kGroundY),
                              static_cast<float>(cornerRow * s.spacingZ - kTerrainHalfWidth)};
                return v;
            };
            // Both triangles share the diagonal from (r, c) to (r + 1, c + 1) and are wound the
            // same way, so on level ground both face normals point up. smoothNormals relies on
            // this split and on A coming before B.
            TerrainTriangle a(vertex(r, c), vertex(r + 1, c), vertex(r + 1, c + 1));
            TerrainTriangle b(vertex(r, c), vertex(r + 1, c + 1), vertex(r, c + 1));
            const std::size_t cell = cellIndex(r, c);
            // Without the fill, faceNormals_ keeps what an earlier build left there, so switching
            // the fill on calls for a full build.
            if (s.drawSolid) {
                faceNormals_[2 * cell] = faceNormal(a);
                faceNormals_[2 * cell + 1] = faceNormal(b);
                a.setNormal(faceNormals_[2 * cell]);
                b.setNormal(faceNormals_[2 * cell + 1]);
            }
            surface_[2 * cell] = a;
            surface_[2 * cell + 1] = b;
        }
    }
}

void TerrainGeometry::findTops(CellRows rows) {
    for (std::size_t cell = cellIndex(rows.first, 0); cell < cellIndex(rows.last + 1, 0); ++cell) {
        float top = -std::numeric_limits<float>::infinity();
        float floor = std::numeric_limits<float>::infinity();
        for (const TerrainTriangle* t : {&surface_[2 * cell], &surface_[2 * cell + 1]}) {
            for (const Point3& p : t->positions) {
                top = std::max(top, p.y);
                floor = std::min(floor, p.y);
            }
        }
        tops_.cell[cell] = top;
        tops_.floor[cell] = floor;
    }
    // Searched over all cells, because the cell that held the old maximum may be among those just
    // lowered.
    tops_.highest = *std::max_element(tops_.cell.begin(), tops_.cell.end());
    // A cell's neighbourhood reaches one row beyond the cells that changed.
    for (int r = std::max(rows.first - 1, 0); r <= std::min(rows.last + 1, kGridCells - 1); ++r) {
        for (int c = 0; c < kGridCells; ++c) {
            float top = -std::numeric_limits<float>::infinity();
            // The neighbourhood is clipped at the grid's edge: cell (0, 0) looks at four cells, an
            // inner one at nine.
            for (int nr = std::max(r - 1, 0); nr <= std::min(r + 1, kGridCells - 1); ++nr) {
                for (int nc = std::max(c - 1, 0); nc <= std::min(c + 1, kGridCells - 1); ++nc) {
                    top = std::max(top, tops_.cell[cellIndex(nr, nc)]);
                }
            }
            tops_.nearby[cellIndex(r, c)] = top;
        }
    }
    // A running maximum cannot fall, so each column starts afresh and reads all rows; otherwise
    // lowered ground would keep its old bound.
    tops_.column.fill(-std::numeric_limits<float>::infinity());
    for (int r = 0; r < kGridCells; ++r) {
        for (int c = 0; c < kGridCells; ++c) {
            tops_.column[static_cast<std::size_t>(c)] =
                std::max(tops_.column[static_cast<std::size_t>(c)], tops_.nearby[cellIndex(r, c)]);
        }
    }
}

void TerrainGeometry::smoothNormals(CellRows rows) {
    // One normal per grid corner: the sum of the faces around it that exist (at most six).
    // The cells of `rows` change the corners on their edges, and with them the vertices of
    // one more row of cells on either side, which take the corners one row further out too.
    const int firstCell = std::max(rows.first - 1, 0);
    // For rows 4 to 4, cells 3 to 5 get new normals from corner rows 3 to 6, which draw on the
    // face normals of cell rows 2 to 6. Rows 2, 3, 5 and 6 come from the last build.
    const int lastCell = std::min(rows.last + 1, kGridCells - 1);
    std::array<Point3, kGridCorners * kGridCorners> corners{};
    auto add = [&](int i, int j, int row, int column, bool a, bool b) {
        // Corners on the grid's edge ask for cells outside it; those add nothing.
        if (row < 0 || row >= kGridCells || column < 0 || column >= kGridCells) {
            return;
        }
        Point3& n = corners[static_cast<std::size_t>(i * kGridCorners + j)];
        const std::size_t cell = cellIndex(row, column);
        if (a) {
            n = n + faceNormals_[2 * cell];
        }
        if (b) {
            n = n + faceNormals_[2 * cell + 1];
        }
    };
    for (int i = firstCell; i <= lastCell + 1; ++i) {
        for (int j = 0; j < kGridCorners; ++j) {
            // Corner (i, j) is the first vertex of both triangles of cell (i, j), the last of B in
            // the cell a column back, the second of A in the cell a row back, and on the diagonal
            // of the cell back both ways: six faces in all.
            add(i, j, i, j, true, true);
            add(i, j, i, j - 1, false, true);
            add(i, j, i - 1, j, true, false);
            add(i, j, i - 1, j - 1, true, true);
            // Face normals are unit length, so each face weighs the same whatever its area.
            // Normalising makes the sum independent of how many faces met: two at corner (0, 0),
            // six inside.
            corners[static_cast<std::size_t>(i * kGridCorners + j)].normalise();
        }
    }
    auto corner = [&](int i, int j) {
        return corners[static_cast<std::size_t>(i * kGridCorners + j)];
    };
    for (int r = firstCell; r <= lastCell; ++r) {
        for (int c = 0; c < kGridCells; ++c) {
            TerrainTriangle& a = surface_[2 * cellIndex(r, c)];
            TerrainTriangle& b = surface_[2 * cellIndex(r, c) + 1];
            a.normals = {corner(r, c), corner(r + 1, c), corner(r + 1, c + 1)};
            b.normals = {corner(r, c), corner(r + 1, c + 1), corner(r, c + 1)};
        }
    }
}

}  // namespace volarium
