#pragma once

#include <cstdint>
#include <vector>

#include "base/flyer_shape.h"
#include "base/point3.h"
#include "gfx/mesh_table.h"

namespace volarium {

/// A corner of a flyer shape in model units: its normal in the mode's normal set, and which part
/// it belongs to: 0 the body, +1 the animated bird's first wing, -1 its second.
struct MeshVertex {
    Point3 position;
    Point3 normal;
    float wing = 0.0f;
};

/// How a shape's corners are joined in a drawing mode.
enum class MeshPrimitive { Points, Lines, Triangles };

MeshPrimitive meshPrimitive(DrawMode mode);

/// Every corner of `shape` drawn in `mode`, body then wings: each face's three corners for points
/// and triangles, each face's three edges for the wireframe. Flat normals except under Gouraud
/// shading, where the birds' smoothed normals are used.
std::vector<MeshVertex> flyerMeshVertices(MeshType shape, DrawMode mode);

/// The same corners each kept once, and the order they are drawn in: a corner shared by faces is
/// shaded once. Points are each corner once.
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};
IndexedMesh indexedFlyerMesh(MeshType shape, DrawMode mode);

}  // namespace volarium
