/*
 * Coarsens a mesh by vertex clustering. One pass finds the bounding box and from it a cubic cell
 * size, a second sums the vertices falling in each cell, and the means become the new vertices.
 * Faces are then renumbered through the old-to-new index map and filtered, so the result owns its
 * arrays and shares nothing with the input.
 */
#include "gfx/mesh_simplify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace volarium {

OwnedGeometry clusteredGeometry(const MeshGeometry& geometry, int cellsAcross) {
    OwnedGeometry out;
    out.compileFactor = geometry.compileFactor;
    if (geometry.vertices.empty()) {
        return out;
    }
    Point3 low = geometry.vertices.front();
    Point3 high = low;
    for (const Point3& v : geometry.vertices) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    const float longest = std::max({high.x - low.x, high.y - low.y, high.z - low.z});
    // A longest side of 2 with 4 cells across gives cells of 0.5; a vertex on the far side then
    // lands in index 4, a fifth cell. The fallback of 1 avoids dividing by zero when all vertices
    // coincide.
    const float cell =
        longest > 0.0f ? longest / static_cast<float>(std::max(cellsAcross, 1)) : 1.0f;
    const auto cellOf = [&](const Point3& v) {
        return std::array<int, 3>{static_cast<int>(std::floor((v.x - low.x) / cell)),
                                  static_cast<int>(std::floor((v.y - low.y) / cell)),
                                  static_cast<int>(std::floor((v.z - low.z) / cell))};
    };
    // Each cell becomes one vertex: the mean of the vertices in it.
    std::map<std::array<int, 3>, std::uint16_t> cellIndex;
    std::vector<Point3> sums;
    std::vector<int> counts;
    std::vector<std::uint16_t> newIndex(geometry.vertices.size());
    for (std::size_t i = 0; i < geometry.vertices.size(); ++i) {
        // The current size of sums is the number a new cell would get; a cell already present
        // keeps its own.
        const auto [at, added] = cellIndex.try_emplace(cellOf(geometry.vertices[i]),
                                                       static_cast<std::uint16_t>(sums.size()));
        if (added) {
            sums.emplace_back();
            counts.push_back(0);
        }
        sums[at->second] = sums[at->second] + geometry.vertices[i];
        ++counts[at->second];
        newIndex[i] = at->second;
    }
    for (std::size_t c = 0; c < sums.size(); ++c) {
        // No count is zero, since a cell exists only once a vertex has fallen in it.
        out.vertices.push_back(sums[c] * (1.0f / static_cast<float>(counts[c])));
    }
    std::set<MeshCorners> kept;
    for (const MeshCorners& face : geometry.faces) {
        MeshCorners f{newIndex[face[0]], newIndex[face[1]], newIndex[face[2]]};
        if (f[0] == f[1] || f[1] == f[2] || f[2] == f[0]) {
            continue;
        }
        // The same face turned to start at its least corner: equal only with the same winding.
        std::rotate(f.begin(), std::min_element(f.begin(), f.end()), f.end());
        // Corners {5, 2, 9} become {2, 9, 5}, while the reverse side {5, 9, 2} becomes {2, 5, 9},
        // so both are kept.
        if (kept.insert(f).second) {
            out.faces.push_back(f);
        }
    }
    return out;
}

}  // namespace volarium
