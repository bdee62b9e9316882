/*
 * Flattens the landscape into one vertex array and a list of draw ranges over it. build passes the
 * walls, the surface and the overlay in turn to its local append, which expands the triangles and
 * then extends the last range or opens a new one. The ranges follow one another without gaps, so
 * drawing them in order covers the whole array.
 */
#include "gfx/landscape_vertices.h"

#include <span>

#include "land/landscape.h"

namespace volarium {

namespace {

void appendCorner(const TerrainTriangle& t, int corner, std::vector<LandscapeVertex>& out) {
    const auto k = static_cast<std::size_t>(corner);
    out.push_back({t.positions[k], t.normals[k], t.colours[k]});
}

}  // namespace

void LandscapeMesh::build(const Landscape& landscape) {
    // Clearing keeps the capacity, so a rebuild of the same size need not allocate.
    vertices.clear();
    ranges.clear();
    const bool lit = landscape.shading() != ShadingMode::UnlitFlat;
    const auto append = [&](std::span<const TerrainTriangle> triangles, bool lines, bool rangeLit) {
        const int first = static_cast<int>(vertices.size());
        for (const TerrainTriangle& t : triangles) {
            for (int corner = 0; corner < 3; ++corner) {
                appendCorner(t, corner, vertices);
                // Lines take six vertices a triangle, as the edges 0-1, 1-2 and 2-0; a filled
                // triangle takes three.
                if (lines) {
                    appendCorner(t, (corner + 1) % 3, vertices);
                }
            }
        }
        const int count = static_cast<int>(vertices.size()) - first;
        if (count == 0) {
            return;
        }
        // Neighbouring runs drawn alike make one call.
        if (!ranges.empty() && ranges.back().lines == lines && ranges.back().lit == rangeLit &&
            ranges.back().first + ranges.back().count == first) {
            // Two lit, filled wall pieces of two triangles each thus become one range of 12 from
            // 0, not two of 6.
            ranges.back().count += count;
            return;
        }
        ranges.push_back({first, count, lines, rangeLit});
    };
    for (const WallPiece& piece : landscape.walls()) {
        append(piece.triangles, piece.outline, piece.outline ? false : lit);
    }
    if (landscape.drawSolid()) {
        append(landscape.surfaceTriangles(), false, lit);
    }
    if (landscape.drawWireframe()) {
        append(landscape.outlineTriangles(), true, lit);
    }
}

}  // namespace volarium
