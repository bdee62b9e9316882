#pragma once

#include "base/random.h"
#include "base/simulation_clock.h"
#include "sim/flock_ground.h"
#include "sim/flyer_attributes.h"
#include "sim/frame_record.h"

namespace volarium {

class Flock;
class Hunt;

/// Everything a flyer reads or changes as it flies, and nothing more: the settings, the random
/// source and the clock, the ground, the rest of the flock, the hunt it must look out for, and the
/// frame's record its rules draw their lines in (none when nobody asked for one). The simulation
/// owns the parts; a flyer holds this view of them, never the simulation itself.
struct FlightContext {
    const FlyerAttributes& attributes;
    const BehaviourSwitches& switches;
    Random& random;
    const SimulationClock& clock;
    const FlockGround& ground;
    FrameRecord* const& record;
    Flock& flock;
    Hunt& hunt;
};

}  // namespace volarium
