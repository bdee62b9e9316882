/*
 * Derives a triangle's normal from its positions alone, ignoring the normals it already stores.
 */
#include "land/terrain_triangle.h"

namespace volarium {

Point3 faceNormal(const TerrainTriangle& triangle) {
    const Point3& p = triangle.positions[0];
    const Point3& q = triangle.positions[1];
    const Point3& r = triangle.positions[2];
    Point3 n;
    // The default triangle gives (-1, 0, -1) x (0, 0, 1) = (0, 1, 0).
    n.cross(r - q, p - r);
    n.normalise();
    return n;
}

}  // namespace volarium
