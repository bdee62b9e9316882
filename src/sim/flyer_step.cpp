#include <algorithm>

#include "sim/flight_context.h"
#include "sim/flock.h"
#include "sim/flyer.h"
#include "sim/rule_choice.h"

namespace volarium {

void Flyer::frameStep() {
    // The rule is drawn in every pass, picking included, so the random sequence does not depend
    // on whether the mouse moved.
    const FrameRule rule = chooseFrameRule(context_.switches, context_.random);
    draw();
    if (context_.look.renderer.isRenderPass()) {
        step(rule);
    }
}

void Flyer::draw() const {
    SceneRenderer& renderer = context_.look.renderer;
    const DrawMode mode = context_.look.drawMode;
    if (mode == DrawMode::Points || mode == DrawMode::Wireframe || mode == DrawMode::UnlitFlat) {
        renderer.setLighting(false);
    }
    renderer.drawObject(*this);
    for (const SceneObject* wing : {firstWing(), secondWing()}) {
        if (wing != nullptr) {
            renderer.drawObject(*wing);
        }
    }
    if (!renderer.isRenderPass()) {
        return;
    }

    const NumberingMode numbering = context_.look.shell->numberingMode();
    if (label_ &&
        (numbering == NumberingMode::Full || (numbering == NumberingMode::MouseOver &&
                                              context_.look.shell->hoveredFlyer() == index_))) {
        renderer.setLighting(false);
        label_->setCameraOffset(static_cast<float>(context_.look.shell->meshSize()));
        renderer.drawLabel(*label_);
    }
    renderer.setLighting(true);
}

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
    if (context_.ground.isBuilt()) {
        avoidLand();
    }
    move();
}

}  // namespace volarium
