#include <algorithm>

#include "sim/flight_context.h"
#include "sim/flock.h"
#include "sim/flyer.h"
#include "sim/hunt.h"
#include "sim/rule_choice.h"

namespace volarium {

void Flyer::step(FrameRule rule) {
    // Nothing moves between the frame's rule and Separation, so one gathering at the wider of
    // their radii serves both, in the same index order as separate scans would give.
    const FlyerAttributes& a = context_.attributes;
    float reach = -1.0f;
    switch (rule) {
        case FrameRule::Cohesion:
            reach = a.flockFormingDistance;
            break;
        case FrameRule::Alignment:
        case FrameRule::VFormation:
            reach = a.flockingRadius;
            break;
        case FrameRule::Random:
        case FrameRule::None:
            break;
    }
    const bool separation = context_.switches.separationOn;
    if (separation) {
        reach = std::max(reach, a.collisionDistance);
    }
    // With predators about, the flyer hears its neighbours' alarms within the flocking radius.
    const bool hunted = context_.hunt.hunting();
    if (hunted) {
        reach = std::max(reach, a.flockingRadius);
    }
    std::span<const Neighbour> near;
    if (reach >= 0.0f) {
        near = context_.flock.neighboursWithin(*this, reach);
    }

    switch (rule) {
        case FrameRule::Cohesion:
            cohereAmong(near);
            break;
        case FrameRule::Alignment:
            alignAmong(near);
            break;
        case FrameRule::VFormation:
            formVAmong(near);
            break;
        case FrameRule::Random:
            wander();
            break;
        case FrameRule::None:
            break;
    }
    if (separation) {
        separateAmong(near);
    }
    if (hunted) {
        context_.hunt.reactPrey(*this, near);
    }
    if (context_.ground.isBuilt()) {
        avoidLand();
    }
    move();
}

}  // namespace volarium
