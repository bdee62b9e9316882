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
    for (const AttributeField& f : kAttributeFields) {
        const float highest = f.atMostMaximumSpeed ? a.maximumSpeed : f.highest;
        a.*f.member = std::clamp(notNegative(a.*f.member), f.lowest, highest);
    }
}

}  // namespace volarium
