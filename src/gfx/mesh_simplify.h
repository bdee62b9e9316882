#pragma once

#include <vector>

#include "base/point3.h"
#include "gfx/mesh_geometry.h"

namespace volarium {

/// A mesh's shape held in arrays of its own.
struct OwnedGeometry {
    std::vector<Point3> vertices;
    std::vector<MeshCorners> faces;
    float compileFactor = 1.0f;

    MeshGeometry view() const { return {vertices, faces, compileFactor}; }
};

/// A coarser copy of `geometry` for when it is drawn a few pixels large: its vertices gathered
/// into the cells of a grid `cellsAcross` cells across its longest side, each cell's vertices
/// becoming their mean, and every face left with fewer than three cells dropped. Faces keep
/// their winding, so both sides of a thin part stay; a face repeated with the same winding is
/// kept once.
OwnedGeometry clusteredGeometry(const MeshGeometry& geometry, int cellsAcross);

}  // namespace volarium
