#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/point3.h"
#include "gfx/mesh_geometry.h"

namespace volarium {

/// Normals shared by a mesh's faces: each distinct normal once, and per face the indices of its
/// three corners' normals.
struct MeshNormals {
    std::vector<Point3> normals;
    std::vector<std::array<std::uint16_t, 3>> corners;
};

/// Faces whose flat normals lie within this angle of each other share smoothed corner normals.
inline constexpr double kSmoothingAngleDegrees = 30.0;

/// The unit normal of (b - a) x (c - a).
Point3 faceNormal(const Point3& a, const Point3& b, const Point3& c);

/// One normal per face, the same for its three corners; equal normals are kept once.
MeshNormals flatNormals(std::span<const Point3> vertices, std::span<const MeshCorners> faces);

/// Per corner, the normalised sum of the flat normals of every face that uses the same vertex and
/// whose flat normal lies within `angleDegrees` of this face's (the face itself included); equal
/// normals are kept once.
MeshNormals smoothNormals(std::span<const Point3> vertices, std::span<const MeshCorners> faces,
                          double angleDegrees = kSmoothingAngleDegrees);

}  // namespace volarium
