#pragma once

#include <cmath>

#include "base/point3.h"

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
/// The top of the heights the world holds over a built landscape, where nothing wraps: twice the
/// height above which flyers dive back, and above the tallest tower (450).
inline constexpr float kOpenWorldTop = 2.0f * kWorldHalfHeight;

/// A horizontal and vertical heading pair, degrees.
struct Headings {
    float h = 0.0f;
    float v = 0.0f;
};

/// The trigonometry of a pair of headings (degrees) as velocityOf takes it: the sine and cosine
/// of the horizontal heading and the sine of the climb. A flyer keeps it from its move for the
/// rules and probes that look along the same headings.
struct HeadingTrig {
    double sinH = 0.0;
    double cosH = 1.0;
    double sinV = 0.0;
};
HeadingTrig headingTrigOf(float hHeading, float vHeading);

/// Velocity of a flyer at `speed` along the given headings (degrees).
Point3 velocityOf(float speed, float hHeading, float vHeading);
/// The same from the headings' trigonometry, to the bit.
Point3 velocityOf(float speed, const HeadingTrig& trig);

/// Headings pointing along `vector`, whose length the caller already knows. Never NaN for
/// finite input: tiny lengths and z components are replaced by 0.0001, and the climb ratio is
/// kept within [-1, 1] against rounding.
Headings headingOf(const Point3& vector, float length);

/// The point `distance` along `heading` in the horizontal plane, relative to the origin.
Point3 horizontalOffset(float distance, float heading);

/// Whether vectors lie within `angle` degrees either side of `heading` horizontally, as the
/// bearing from headingOf compared with the heading would say, told from the vector alone with
/// a few multiplications wherever it is clear: the rules ask it of every neighbour, and the
/// bearing costs an arctangent. Near the cone's edge, and where headingOf treats a vector apart
/// (x of 0, z within 0.0001 of 0), it does not tell, and the bearing must be taken.
class HorizontalCone {
public:
    enum class Answer { Inside, Outside, Unknown };

    /// Where a cone of `angle` degrees either side meets the unit circle, as the cone tests it.
    struct Edges {
        bool usable = false;  ///< 0 <= angle <= 180
        bool hasOutside = false;
        double cosInside = 1.0;
        double cosOutside = -1.0;
    };
    static Edges edgesOf(float angle);

    /// `heading` within -180..180 and 0 <= `angle` <= 180; any other cone answers Unknown.
    HorizontalCone(float heading, float angle);
    /// The same from the heading's sine and cosine (of heading x kDegToRad) and the angle's
    /// edges, to the bit.
    HorizontalCone(float heading, double sinH, double cosH, const Edges& edges);
    Answer classify(const Point3& vector) const {
        // The cosine of the angle between the vector and the heading, without its length.
        const double x = vector.x, z = vector.z;
        if (!usable_ || x == 0.0 || (z > -kTinyZ && z < kTinyZ) || !std::isfinite(x) ||
            !std::isfinite(z)) {
            return Answer::Unknown;
        }
        const double along = x * sinH_ - z * cosH_;
        const double square = x * x + z * z;
        // cos > c, for c of either sign, without a square root: compare the signed squares.
        const auto above = [&](double c) {
            return c >= 0.0 ? along > 0.0 && along * along > c * c * square
                            : along >= 0.0 || along * along < c * c * square;
        };
        if (above(cosInside_)) {
            return Answer::Inside;
        }
        if (hasOutside_ && !above(cosOutside_)) {
            return Answer::Outside;
        }
        return Answer::Unknown;
    }

private:
    static constexpr double kTinyZ = 0.0001;  ///< headingOf's
    bool usable_ = false;
    bool hasOutside_ = false;
    double sinH_ = 0.0, cosH_ = 0.0;
    double cosInside_ = 1.0;    ///< above: surely inside
    double cosOutside_ = -1.0;  ///< at or below: surely outside
};

namespace detail {
float stepDownFar(float angle, float high, float period);
float stepUpFar(float angle, float low, float period);
}  // namespace detail

/// What `while (angle > high) angle -= period` leaves, in constant time and to the bit wherever
/// such steps are exact: the rules meet values one step out of range all the time, and a heading
/// from a file may lie millions of turns away. Non-finite angles become 0. Needs period / 2 <= high
/// <= period. Inline: every neighbour in view is measured with it.
inline float stepDownTo(float angle, float high, float period) {
    if (angle <= high) {
        return angle;
    }
    const float once = angle - period;
    return once <= high ? once : detail::stepDownFar(angle, high, period);
}

/// What `while (angle < low) angle += period` leaves, in the same way; non-finite
/// angles become 0. Needs -period <= low <= -period / 2.
inline float stepUpTo(float angle, float low, float period) {
    if (angle >= low) {
        return angle;
    }
    const float once = angle + period;
    return once >= low ? once : detail::stepUpFar(angle, low, period);
}

/// Brings hHeading into -180..180 (by whole turns) and vHeading into -90..90 (by steps of 90),
/// in place. Non-finite values become 0. Always inline: the rules wrap every neighbour's angles,
/// and left to itself the compiler makes it a call.
[[gnu::always_inline]] inline void wrapAngles(float& hHeading, float& vHeading) {
    hHeading = stepUpTo(stepDownTo(hHeading, 180.0f, 360.0f), -180.0f, 360.0f);
    vHeading = stepUpTo(stepDownTo(vHeading, 90.0f, 90.0f), -90.0f, 90.0f);
}

namespace detail {
/// `value` into -half..half by whole periods, whatever its distance; non-finite values become 0.
float wrapFar(float value, float half, float period);

inline void wrapOnce(float& value, float half, float period) {
    if (value > half) {
        value -= period;
    }
    if (value < -half) {
        value += period;
    }
    // One period covers every step the limits allow but the fastest; the rest, and positions
    // from a hand-made file, are brought in by the remainder.
    if (!(value >= -half && value <= half)) [[unlikely]] {
        value = wrapFar(value, half, period);
    }
}
}  // namespace detail

/// Wraps a position, or the difference of two positions, into the world box: one correction per
/// axis for what lies within a period, whole periods for what lies further. y is wrapped only
/// when `wrapVertically` (no landscape surface built).
/// Inline: the neighbour scans call it for every pair of flyers.
inline void wrapToWorld(Point3& p, bool wrapVertically) {
    detail::wrapOnce(p.x, kWorldHalfWidth, kWorldWidth);
    if (wrapVertically) {
        detail::wrapOnce(p.y, kWorldHalfHeight, kWorldHeight);
    }
    detail::wrapOnce(p.z, kWorldHalfWidth, kWorldWidth);
}

}  // namespace volarium
