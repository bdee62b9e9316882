#pragma once

#include "base/random.h"
#include "sim/flyer_attributes.h"

namespace volarium {

/// The rule a flyer follows this frame, besides Separation and land avoidance.
enum class FrameRule { None, Cohesion, Alignment, VFormation, Random };

/// Weighted draw among the switched-on rules: Cohesion 1, Alignment 11, V-Formation 15,
/// Random 1. Draws no number when all four are off.
FrameRule chooseFrameRule(const BehaviourSwitches& switches, Random& random);

}  // namespace volarium
