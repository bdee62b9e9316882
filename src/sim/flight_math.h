#pragma once

#include <cmath>

#include "sim/point3.h"

// Angle conventions of the flight rules: degrees everywhere, hHeading 0 along -z and +90
// along +x (clockwise seen from above), vHeading the climb angle. Pi is taken as 3.14159 so
// that every conversion in the simulation agrees with every other.

namespace volarium {

inline constexpr double kPi = 3.14159;
inline constexpr double kDegToRad = kPi / 180.0;  ///< 0.01745327777777778
inline constexpr double kRadToDeg = 180.0 / kPi;  ///< 57.29582790879778

/// Half the world's side along x and z, world units.
inline constexpr float kWorldHalfWidth = 1200.0f;
/// Period of the horizontal wrap, world units.
inline constexpr float kWorldWidth = 2400.0f;
/// Half the vertical wrap band while no landscape surface is built, world units.
inline constexpr float kWorldHalfHeight = 300.0f;
/// Period of the vertical wrap, world units.
inline constexpr float kWorldHeight = 600.0f;

/// A horizontal and vertical heading pair, degrees.
struct Headings {
    float h = 0.0f;
    float v = 0.0f;
};

/// Velocity of a flyer at `speed` along the given headings (degrees).
Point3 velocityOf(float speed, float hHeading, float vHeading);

/// Headings pointing along `vector`, whose length the caller already knows. Never NaN for
/// finite input: tiny lengths and z components are replaced by 0.0001, and the climb ratio is
/// kept within [-1, 1] against rounding.
Headings headingOf(const Point3& vector, float length);

/// The point `distance` along `heading` in the horizontal plane, relative to the origin.
Point3 horizontalOffset(float distance, float heading);

namespace detail {
/// Reduces a heading the loops could not move (non-finite, or so large that a step of one period
/// is below its spacing).
void reduceFar(float& angle, float period);
}  // namespace detail

/// Brings hHeading into -180..180 (steps of 360) and vHeading into -90..90 (steps of 90), in
/// place. Non-finite values become 0 so that a heading can never hang the loops. Inline: every
/// neighbour in view is measured with it.
inline void wrapAngles(float& hHeading, float& vHeading) {
    if (!(std::fabs(hHeading) <= 1.0e6f && std::fabs(vHeading) <= 1.0e6f)) {
        detail::reduceFar(hHeading, 360.0f);
        detail::reduceFar(vHeading, 90.0f);
    }
    while (hHeading > 180.0f) {
        hHeading -= 360.0f;
    }
    while (hHeading < -180.0f) {
        hHeading += 360.0f;
    }
    while (vHeading > 90.0f) {
        vHeading -= 90.0f;
    }
    while (vHeading < -90.0f) {
        vHeading += 90.0f;
    }
}

namespace detail {
inline void wrapOnce(float& value, float half, float period) {
    if (value > half) {
        value -= period;
    }
    if (value < -half) {
        value += period;
    }
}
}  // namespace detail

/// Wraps a position, or the difference of two positions, into the world box with at most one
/// correction per axis. y is wrapped only when `wrapVertically` (no landscape surface built).
/// Inline: the neighbour scans call it for every pair of flyers.
inline void wrapToWorld(Point3& p, bool wrapVertically) {
    detail::wrapOnce(p.x, kWorldHalfWidth, kWorldWidth);
    if (wrapVertically) {
        detail::wrapOnce(p.y, kWorldHalfHeight, kWorldHeight);
    }
    detail::wrapOnce(p.z, kWorldHalfWidth, kWorldWidth);
}

}  // namespace volarium
