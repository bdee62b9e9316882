#include "sim/flyer_attributes.h"

#include <algorithm>
#include <cmath>

namespace volarium {

namespace {

/// Negative values and NaN become 0; infinity is left for the upper limit.
float notNegative(float v) {
    return v > 0.0f ? v : 0.0f;
}

}  // namespace

void applyAttributeLimits(FlyerAttributes& a) {
    a.accelerationRate = std::clamp(notNegative(a.accelerationRate), 0.1f, 10.0f);
    a.angleOfVision = std::min(notNegative(a.angleOfVision), 180.0f);
    a.collisionDistance = std::min(notNegative(a.collisionDistance), 500.0f);
    a.flockFormingDistance = std::min(notNegative(a.flockFormingDistance), 10000.0f);
    a.flockingRadius = std::min(notNegative(a.flockingRadius), 10000.0f);
    a.maximumSpeed = std::min(notNegative(a.maximumSpeed), 10000.0f);
    a.minimumSpeed = std::min(notNegative(a.minimumSpeed), a.maximumSpeed);
    a.rangeOfFlockHeadings = std::min(notNegative(a.rangeOfFlockHeadings), 180.0f);
    a.wingStrokesPerSecond = std::min(notNegative(a.wingStrokesPerSecond), 10.0f);
}

}  // namespace volarium
