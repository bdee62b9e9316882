/*
 * Vector operations built on the header's inline helpers.
 */
#include "base/point3.h"

#include <cmath>

namespace volarium {

float Point3::distanceTo(float px, float py, float pz) const {
    return difference(px, py, pz).length();
}

void Point3::normalise() {
    const float l = length();
    if (l != 0.0f) {
        x /= l;
        y /= l;
        z /= l;
    }
}

// The arguments are computed before set writes, so a or b may be this vector.
void Point3::cross(const Point3& a, const Point3& b) {
    set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

}  // namespace volarium
