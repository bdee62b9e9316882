#pragma once

#include <array>

#include "base/colour.h"
#include "base/point3.h"

namespace volarium {

/// One corner of a cell while it is being built.
struct TerrainVertex {
    ColourRGBA colour{0.0f, 0.0f, 0.0f, 1.0f};  ///< red, green, blue, alpha, 0..1
    Point3 normal;                              ///< unit normal, or zero when not computed
    Point3 position;                            ///< world units
};

/// A triangle of the terrain or of a wall, vertex by vertex in drawing order.
struct TerrainTriangle {
    /// Per-vertex colour, 0..1.
    std::array<ColourRGBA, 3> colours{};
    /// Per-vertex normal, unit length or zero.
    std::array<Point3, 3> normals{Point3{0, 1, 0}, Point3{0, 1, 0}, Point3{0, 1, 0}};
    /// Per-vertex position, world units.
    std::array<Point3, 3> positions{Point3{0, 0, 0}, Point3{1, 0, 0}, Point3{0, 0, -1}};

    TerrainTriangle() = default;
    TerrainTriangle(const TerrainVertex& a, const TerrainVertex& b, const TerrainVertex& c)
        : colours{a.colour, b.colour, c.colour},
          normals{a.normal, b.normal, c.normal},
          positions{a.position, b.position, c.position} {}

    void setColour(const ColourRGBA& colour) { colours = {colour, colour, colour}; }
    void setNormal(const Point3& normal) { normals = {normal, normal, normal}; }
};

/// (R - Q) x (P - R) for positions P, Q, R, normalised; counter-clockwise faces point at the
/// viewer. A degenerate triangle gives the zero vector.
Point3 faceNormal(const TerrainTriangle& triangle);

}  // namespace volarium
