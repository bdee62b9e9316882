#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/flyer_attributes.h"
#include "sim/random.h"
#include "sim/scene_renderer.h"
#include "sim/simulation_clock.h"

namespace volarium {

class Flyer;
class Ground;
class SceneObject;

/// The simulation side of the document: the flock, its settings, its clock and random numbers,
/// and the seams to the ground and to drawing. Free of any windowing or graphics library.
class Simulation {
public:
    using ErrorHandler = std::function<void(const std::string& message)>;

    /// `ticks` and `renderer` must outlive the simulation.
    Simulation(const TickSource& ticks, SceneRenderer& renderer);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    FlyerAttributes& attributes() { return attributes_; }
    const FlyerAttributes& attributes() const { return attributes_; }
    BehaviourSwitches& switches() { return switches_; }
    const BehaviourSwitches& switches() const { return switches_; }

    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }
    MeshType meshType() const { return meshType_; }
    void setMeshType(MeshType type) { meshType_ = type; }

    Random& random() { return random_; }
    SimulationClock& clock() { return clock_; }
    const SimulationClock& clock() const { return clock_; }
    SceneRenderer& renderer() { return *renderer_; }

    /// The landscape under the flock; none means no surface is built.
    void setGround(const Ground* ground) { ground_ = ground; }
    bool isLandscapeBuilt() const;
    bool isBelowGround(float x, float y, float z) const;

    /// The camera that number labels face; may be none.
    void setCamera(const SceneObject* camera) { camera_ = camera; }
    const SceneObject* camera() const { return camera_; }

    /// Where platform failures are reported (a message box in the desktop program).
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    void reportError(const std::string& message) const;

    int flyerCount() const { return static_cast<int>(flyers_.size()); }
    /// The count the per-idle step grows or shrinks the flock towards, 0..200.
    int targetCount() const { return targetCount_; }
    void setTargetCount(int count) { targetCount_ = count; }
    Flyer& flyer(int index) { return *flyers_[static_cast<std::size_t>(index)]; }
    const Flyer& flyer(int index) const { return *flyers_[static_cast<std::size_t>(index)]; }
    /// Makes a flyer with the current shape and drawing mode at the end of the list.
    Flyer& appendFlyer();
    /// Takes the last flyer off the list, then destroys it (freeing its V-formation slot).
    void removeLastFlyer();

private:
    FlyerAttributes attributes_;
    BehaviourSwitches switches_;
    DrawMode drawMode_ = DrawMode::Gouraud;
    MeshType meshType_ = MeshType::SmallBird;
    Random random_;
    SimulationClock clock_;
    SceneRenderer* renderer_;
    const Ground* ground_ = nullptr;
    const SceneObject* camera_ = nullptr;
    ErrorHandler errorHandler_;
    std::vector<std::unique_ptr<Flyer>> flyers_;
    int targetCount_ = 20;
};

}  // namespace volarium
