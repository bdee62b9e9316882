#include <algorithm>

#include "sim/flyer.h"
#include "sim/rule_choice.h"
#include "sim/simulation.h"

namespace volarium {

void Flyer::frameStep() {
    // The rule is drawn in every pass, picking included, so the random sequence does not depend
    // on whether the mouse moved.
    const FrameRule rule = chooseFrameRule(doc_->switches(), doc_->random());
    draw();
    if (doc_->renderer().isRenderPass()) {
        step(rule);
    }
}

void Flyer::draw() const {
    SceneRenderer& renderer = doc_->renderer();
    const DrawMode mode = doc_->drawMode();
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

    const NumberingMode numbering = doc_->shell().numberingMode();
    if (label_ && (numbering == NumberingMode::Full || (numbering == NumberingMode::MouseOver &&
                                                        doc_->shell().hoveredFlyer() == index_))) {
        renderer.setLighting(false);
        label_->setCameraOffset(static_cast<float>(doc_->shell().meshSize()));
        renderer.drawLabel(*label_);
    }
    renderer.setLighting(true);
}

void Flyer::step(FrameRule rule) {
    // Nothing moves between the frame's rule and Separation, so one gathering at the wider of
    // their radii serves both, in the same index order as separate scans would give.
    const FlyerAttributes& a = doc_->attributes();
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
    const bool separation = doc_->switches().separationOn;
    if (separation) {
        reach = std::max(reach, a.collisionDistance);
    }
    std::span<const Neighbour> near;
    if (reach >= 0.0f) {
        near = neighboursWithin(reach);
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
    if (doc_->isLandscapeBuilt()) {
        avoidLand();
    }
    move();
}

}  // namespace volarium
