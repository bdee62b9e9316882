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

std::span<const AttributeField> attributeFields() {
    using A = FlyerAttributes;
    static constexpr AttributeField kFields[] = {
        {"acceleration-rate", "per second", &A::accelerationRate, 0.1f, 10.0f, false},
        {"angle-of-vision", "degrees", &A::angleOfVision, 0.0f, 180.0f, false},
        {"collision-distance", "", &A::collisionDistance, 0.0f, 500.0f, false},
        {"flock-forming-distance", "", &A::flockFormingDistance, 0.0f, 10000.0f, false},
        {"flocking-radius", "", &A::flockingRadius, 0.0f, 10000.0f, false},
        {"maximum-speed", "", &A::maximumSpeed, 0.0f, 10000.0f, false},
        {"minimum-speed", "", &A::minimumSpeed, 0.0f, 10000.0f, true},
        {"range-of-flock-headings", "degrees", &A::rangeOfFlockHeadings, 0.0f, 180.0f, false},
        {"wing-strokes-per-second", "", &A::wingStrokesPerSecond, 0.0f, 10.0f, false},
    };
    return kFields;
}

void applyAttributeLimits(FlyerAttributes& a) {
    for (const AttributeField& f : attributeFields()) {
        const float highest = f.atMostMaximumSpeed ? a.maximumSpeed : f.highest;
        a.*f.member = std::clamp(notNegative(a.*f.member), f.lowest, highest);
    }
}

std::span<const SwitchField> switchFields() {
    using S = BehaviourSwitches;
    static constexpr SwitchField kFields[] = {
        {"cohesion", "Cohesion", &S::cohesionOn},
        {"alignment", "Alignment", &S::alignmentOn},
        {"separation", "Separation", &S::separationOn},
        {"v-formation", "V-Formation Forming", &S::vFormationOn},
        {"random", "Random Behaviour", &S::randomOn},
        {"fixed-speed", "Fixed Speed", &S::fixedSpeed},
        {"v-formation-lines", "Show V-Formation Lines", &S::showVFormationLines},
        {"land-avoidance-lines", "Show Land Avoidance", &S::showLandAvoidance},
    };
    return kFields;
}

}  // namespace volarium
