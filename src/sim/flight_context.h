#pragma once

#include "base/random.h"
#include "base/scene_renderer.h"
#include "base/simulation_clock.h"
#include "sim/document_shell.h"
#include "sim/flock_ground.h"
#include "sim/flyer_attributes.h"

namespace volarium {

class Flock;
class SceneObject;

/// How the flock is drawn this frame: where to, in which mode, which labels show and what they
/// face. The simulation owns it and keeps it current.
struct FlockLook {
    SceneRenderer& renderer;
    DrawMode drawMode = DrawMode::Gouraud;
    const DocumentShell* shell = nullptr;  ///< the numbering, the hovered flyer, the label offset
    const SceneObject* camera = nullptr;   ///< what number labels face; may be none
};

/// Everything a flyer reads or changes as it flies, and nothing more: the settings, the random
/// source and the clock, the ground, the look and the rest of the flock. The simulation owns the
/// parts; a flyer holds this view of them, never the simulation itself.
struct FlightContext {
    const FlyerAttributes& attributes;
    const BehaviourSwitches& switches;
    Random& random;
    const SimulationClock& clock;
    const FlockGround& ground;
    const FlockLook& look;
    Flock& flock;
};

}  // namespace volarium
