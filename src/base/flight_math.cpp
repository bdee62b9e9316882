#include "base/flight_math.h"

#include <algorithm>
#include <cmath>

#include "base/portable_trig.h"

namespace volarium {

HeadingTrig headingTrigOf(float hHeading, float vHeading) {
    const double h = hHeading * kDegToRad;
    return {trig::sin(h), trig::cos(h), trig::sin(vHeading * kDegToRad)};
}

Point3 velocityOf(float speed, const HeadingTrig& trig) {
    const double s = speed;
    const double y = s * trig.sinV;
    const double horizontal = std::sqrt(std::max(0.0, s * s - y * y));
    return {static_cast<float>(horizontal * trig.sinH), static_cast<float>(y),
            static_cast<float>(-horizontal * trig.cosH)};
}

Point3 velocityOf(float speed, float hHeading, float vHeading) {
    return velocityOf(speed, headingTrigOf(hHeading, vHeading));
}

Headings headingOf(const Point3& vector, float length) {
    constexpr double kTiny = 0.0001;
    const double len = std::max(static_cast<double>(length), kTiny);
    const double climb = std::clamp(vector.y / len, -1.0, 1.0);
    Headings out;
    out.v = static_cast<float>(trig::asin(climb) * kRadToDeg);

    const double x = vector.x;
    double z = vector.z;
    if (z > -kTiny && z < kTiny) {
        z = kTiny;
    }
    double h = trig::atan(-(x / z)) * kRadToDeg;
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
    return {static_cast<float>(distance * trig::sin(a)), 0.0f,
            static_cast<float>(-distance * trig::cos(a))};
}

HorizontalCone::Edges HorizontalCone::edgesOf(float angle) {
    Edges e;
    if (!(angle >= 0.0f && angle <= 180.0f)) {
        return e;
    }
    // The bearing, its difference from the heading and that difference's wrap by 360 each round
    // a little, and the wrap's 360 degrees are not quite a turn with this pi: all well inside a
    // thousandth of a radian, the margin either side of the edge where nothing is told.
    constexpr double kMargin = 0.001;
    const double edge = angle * kDegToRad;
    e.cosInside = edge > kMargin ? trig::cos(edge - kMargin) : 2.0;  // 2: nothing is surely inside
    e.hasOutside = edge + kMargin < 3.14159;
    e.cosOutside = e.hasOutside ? trig::cos(edge + kMargin) : -1.0;
    e.usable = true;
    return e;
}

HorizontalCone::HorizontalCone(float heading, float angle)
    : HorizontalCone(heading, trig::sin(heading * kDegToRad), trig::cos(heading * kDegToRad),
                     edgesOf(angle)) {}

HorizontalCone::HorizontalCone(float heading, double sinH, double cosH, const Edges& edges) {
    if (!(std::fabs(heading) <= 180.0f) || !edges.usable) {
        return;
    }
    sinH_ = sinH;
    cosH_ = cosH;
    cosInside_ = edges.cosInside;
    hasOutside_ = edges.hasOutside;
    cosOutside_ = edges.cosOutside;
    usable_ = true;
}

namespace detail {

// fmod is exact, and so is each step of one period the loops took while the angle's spacing
// divides the period (below 2^25 for 90, 2^27 for 360): both land on the same value. Only the
// sign of a zero differs, and a loop ends on +0.

float stepDownFar(float angle, float high, float period) {
    if (!std::isfinite(angle)) {
        return 0.0f;
    }
    float r = std::fmod(angle, period);  // in [0, period): angle > high >= 0
    if (r > high) {
        r -= period;
    } else if (r <= high - period) {
        r += period;
    }
    return r;
}

float stepUpFar(float angle, float low, float period) {
    // The mirror of stepping down, exactly: fmod, the comparisons and negation all are. A loop
    // ends on +0.
    const float r = -stepDownFar(-angle, -low, period);
    return r == 0.0f ? 0.0f : r;
}

float wrapFar(float value, float half, float period) {
    if (!std::isfinite(value)) {
        return 0.0f;
    }
    float r = std::fmod(value + half, period);  // exact for the float sum
    if (r < 0.0f) {
        r += period;
    }
    r -= half;
    return r > half ? -half : r;  // the sum may round up to the edge
}

}  // namespace detail

}  // namespace volarium
