#include "sim/simulation.h"

#include "sim/flyer.h"
#include "sim/ground.h"

namespace volarium {

Simulation::Simulation(const TickSource& ticks, SceneRenderer& renderer)
    : clock_(ticks), renderer_(&renderer) {}

Simulation::~Simulation() {
    while (!flyers_.empty()) {
        removeLastFlyer();
    }
}

bool Simulation::isLandscapeBuilt() const { return ground_ != nullptr && ground_->isBuilt(); }

bool Simulation::isBelowGround(float x, float y, float z) const {
    return ground_ != nullptr && ground_->isBelowGround(x, y, z);
}

void Simulation::reportError(const std::string& message) const {
    if (errorHandler_) {
        errorHandler_(message);
    }
}

Flyer& Simulation::appendFlyer() {
    flyers_.push_back(std::make_unique<Flyer>(this, drawMode_, meshType_, flyerCount()));
    return *flyers_.back();
}

void Simulation::removeLastFlyer() {
    std::unique_ptr<Flyer> last = std::move(flyers_.back());
    flyers_.pop_back();
    last.reset();
}

}  // namespace volarium
