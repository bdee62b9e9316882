/*
 * Converts between degree headings and vectors, working in double and returning floats, and
 * reduces extreme angles before wrapAngles steps them into range.
 */
#include "sim/flight_math.h"

#include <algorithm>
#include <cmath>

namespace volarium {

Point3 velocityOf(float speed, float hHeading, float vHeading) {
    const double s = speed;
    const double y = s * std::sin(vHeading * kDegToRad);
    // What the climb leaves of the speed: speed 5 with y 3 gives 4.
    const double horizontal = std::sqrt(std::max(0.0, s * s - y * y));
    const double h = hHeading * kDegToRad;
    return {static_cast<float>(horizontal * std::sin(h)), static_cast<float>(y),
            static_cast<float>(-horizontal * std::cos(h))};
}

Headings headingOf(const Point3& vector, float length) {
    constexpr double kTiny = 0.0001;
    const double len = std::max(static_cast<double>(length), kTiny);
    const double climb = std::clamp(vector.y / len, -1.0, 1.0);
    Headings out;
    out.v = static_cast<float>(std::asin(climb) * kRadToDeg);

    const double x = vector.x;
    double z = vector.z;
    // Keeps the division finite: x = 1, z = 0 gives about -90 below, then 90 after the half turn.
    if (z > -kTiny && z < kTiny) {
        z = kTiny;
    }
    double h = std::atan(-(x / z)) * kRadToDeg;
    // atan reaches only headings towards -z: x = 1, z = 1 gives -45, turned here to 135.
    if (x > 0.0 && z > 0.0) {
        h += 180.0;
    } else if (x < 0.0 && z > 0.0) {
        h -= 180.0;
    }
    out.h = static_cast<float>(h);
    return out;
}

Point3 horizontalOffset(float distance, float heading) {
    const double a = heading * kDegToRad;
    return {static_cast<float>(distance * std::sin(a)), 0.0f,
            static_cast<float>(-distance * std::cos(a))};
}

namespace detail {

// A float far from the range would never move under repeated steps of one period (its spacing
// exceeds the step), so reduce it first.
void reduceFar(float& angle, float period) {
    if (!std::isfinite(angle)) {
        angle = 0.0f;
    } else if (std::fabs(angle) > 1.0e6f) {
        // Less than one period remains, sign kept, so wrapAngles needs at most one more step.
        angle = std::fmod(angle, period);
    }
}

}  // namespace detail

}  // namespace volarium
