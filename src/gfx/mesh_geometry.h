#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/point3.h"

namespace volarium {

/// The vertex indices of one triangle, counter-clockwise seen from outside.
using MeshCorners = std::array<std::uint16_t, 3>;

/// The constant shape of a flyer part, before any normals: vertices in model units before the
/// compile factor, and the faces over them.
struct MeshGeometry {
    std::span<const Point3> vertices;
    std::span<const MeshCorners> faces;
    float compileFactor = 1.0f;
};

MeshGeometry tetrahedronGeometry();
/// The tetrahedron's own face normals, one per face; they are kept as tabled rather than
/// computed from its corners.
std::span<const Point3> tetrahedronNormals();

MeshGeometry smallBirdGeometry();

// Generated tables (animated_bird_mesh.cpp).
MeshGeometry animatedBodyGeometry();
/// The wing on +x.
MeshGeometry animatedFirstWingGeometry();
/// The wing on -x.
MeshGeometry animatedSecondWingGeometry();

}  // namespace volarium
