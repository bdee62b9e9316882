#include "gfx/mesh_geometry.h"

namespace volarium {

namespace {

constexpr Point3 kVertices[] = {
    {-0.5f, -0.337f, -0.457f},
    {0.0f, 0.337f, -0.457f},
    {0.5f, -0.337f, -0.457f},
    {0.0f, 0.0f, 0.457f},
};

constexpr MeshCorners kFaces[] = {{3, 1, 0}, {3, 0, 2}, {3, 2, 1}, {2, 0, 1}};

// Not the normals of the corners above (those differ by a few degrees): the shape has always been
// lit with these.
constexpr Point3 kNormals[] = {
    {-0.72911f, 0.62215f, 0.28515f},
    {0.0123f, -0.96413f, 0.26514f},
    {0.81761f, 0.52633f, 0.2334f},
    {0.00037f, -0.00206f, -0.99999f},
};

}  // namespace

MeshGeometry tetrahedronGeometry() {
    return {kVertices, kFaces, 4.0f};
}

std::span<const Point3> tetrahedronNormals() {
    return kNormals;
}

}  // namespace volarium
