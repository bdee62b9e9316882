/*
 * Turns the mesh tables of a shape's parts into vertices ready to draw, either as a plain list or
 * with equal vertices merged behind indices. The indexed form is made from the plain list, so both
 * follow the same face and corner order. The drawing mode sets how many vertices a face yields, so
 * meshPrimitive must be asked with the same mode for them to be read rightly.
 */
#include "gfx/flyer_mesh_vertices.h"

#include <map>
#include <tuple>

namespace volarium {

namespace {

// The tetrahedron keeps flat normals even in Gouraud mode.
NormalSet normalSetOf(FlyerPart part, DrawMode mode) {
    return mode == DrawMode::Gouraud && part != FlyerPart::Tetrahedron ? NormalSet::Smooth
                                                                       : NormalSet::Flat;
}

void appendPart(FlyerPart part, DrawMode mode, std::vector<MeshVertex>& out) {
    const MeshTable& table = meshTable(part, normalSetOf(part, mode));
    const float wing = wingSignOf(part);
    const auto corner = [&](const MeshFace& face, int k) {
        const Point3& v = table.vertices[face.vertices[static_cast<std::size_t>(k)]];
        const float f = table.compileFactor;
        return MeshVertex{{v.x * f, v.y * f, v.z * f},
                          table.normals[face.normals[static_cast<std::size_t>(k)]],
                          wing};
    };
    for (const MeshFace& face : table.faces) {
        for (int k = 0; k < 3; ++k) {
            out.push_back(corner(face, k));
            if (mode == DrawMode::Wireframe) {
                // Each corner is followed by the next one round, so a face gives 0,1, 1,2, 2,0:
                // three separate line segments.
                out.push_back(corner(face, (k + 1) % 3));
            }
        }
    }
}

}  // namespace

MeshPrimitive meshPrimitive(DrawMode mode) {
    switch (mode) {
        case DrawMode::Points:
            return MeshPrimitive::Points;
        case DrawMode::Wireframe:
            return MeshPrimitive::Lines;
        case DrawMode::UnlitFlat:
        case DrawMode::Flat:
        case DrawMode::Gouraud:
            break;
    }
    return MeshPrimitive::Triangles;
}

std::vector<MeshVertex> flyerMeshVertices(MeshType shape, DrawMode mode) {
    std::vector<MeshVertex> out;
    for (const FlyerPart part : partsOf(shape)) {
        appendPart(part, mode, out);
    }
    return out;
}

IndexedMesh indexedFlyerMesh(MeshType shape, DrawMode mode) {
    IndexedMesh mesh;
    const auto key = [](const MeshVertex& v) {
        // Normal and wing sign count too, so corners that share a position but are lit or moved
        // differently stay apart.
        return std::tuple(v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                          v.normal.z, v.wing);
    };
    std::map<decltype(key(MeshVertex{})), std::uint16_t> seen;
    for (const MeshVertex& v : flyerMeshVertices(shape, mode)) {
        // The size before the push is the new vertex's index: corners A,B,C then A,C,D store four
        // vertices and the indices 0,1,2,0,2,3. Indices have 16 bits, so a mesh must keep to 65536
        // distinct vertices.
        const auto [at, added] =
            seen.try_emplace(key(v), static_cast<std::uint16_t>(mesh.vertices.size()));
        if (added) {
            mesh.vertices.push_back(v);
        } else if (mode == DrawMode::Points) {
            continue;  // a point drawn twice is the same point
        }
        mesh.indices.push_back(at->second);
    }
    return mesh;
}

}  // namespace volarium
