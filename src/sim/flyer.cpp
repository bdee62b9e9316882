#include "sim/flyer.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "base/flight_math.h"
#include "sim/flight_context.h"
#include "sim/flock.h"

namespace volarium {

float meshBaseSizeOf(MeshType type) {
    switch (type) {
        case MeshType::Tetrahedron:
            return 6.89f;
        case MeshType::SmallBird:
            return 7.99f;
        case MeshType::AnimatedBird:
            return 7.34f;
    }
    return 1.0f;
}

namespace {

/// The wing-beat phase runs over 1000 steps, and a full stroke is one sine wave over them: the
/// angle of one step, 2π / 1000 with π as the wing beat has always taken it.
constexpr double kWingRadiansPerPhaseStep = 0.006283185306859627;

FlyerPart bodyPartOf(MeshType type) {
    switch (type) {
        case MeshType::Tetrahedron:
            return FlyerPart::Tetrahedron;
        case MeshType::AnimatedBird:
            return FlyerPart::AnimatedBody;
        case MeshType::SmallBird:
            break;
    }
    return FlyerPart::SmallBird;
}

}  // namespace

Flyer::Flyer(const FlightContext& context, DrawMode drawMode, MeshType meshType, int index)
    : context_(context), index_(index), clock_(context.clock.source()) {
    rebuildMesh(drawMode, meshType);
    setSize(1.0f);
    clock_.start();
    wingPhase_ = context_.random.next() % 1000;
    nextRandomTurn_ = context_.clock.milliseconds();
}

Flyer::~Flyer() {
    releaseMesh();
}

void Flyer::setMotion(float speed, float hHeading, float vHeading) {
    speed_ = speed;
    hHeading_ = hHeading;
    vHeading_ = vHeading;
}

void Flyer::setRequested(float speed, float hHeading, float vHeading) {
    reqSpeed_ = speed;
    reqHHeading_ = hHeading;
    reqVHeading_ = vHeading;
}

const Flyer::Formation& Flyer::formation() const {
    return context_.flock.formation(index_);
}

void Flyer::setFormation(const Formation& f) {
    context_.flock.setFormation(index_, f);
}

void Flyer::setSize(float s) {
    size_ = s;
    const float k = s / meshBaseSize_;
    const Point3 scale{k, k, k};
    setScale(scale);
    for (auto* wing : {firstWing_.get(), secondWing_.get()}) {
        if (wing != nullptr) {
            wing->setScale(scale);
        }
    }
}

void Flyer::setColour(float r, float g, float b) {
    SceneObject::setColour(r, g, b);
    for (auto* wing : {firstWing_.get(), secondWing_.get()}) {
        if (wing != nullptr) {
            wing->setColour(r, g, b);
        }
    }
}

void Flyer::rebuildMesh(DrawMode drawMode, MeshType meshType) {
    releaseMesh();
    SceneRenderer& renderer = context_.look.renderer;

    label_ = std::make_unique<NumberLabel>(std::to_string(index_ + 1), GlyphBox{}, true, true);
    label_->setParent(this);
    label_->setLookAtTarget(context_.look.camera);
    label_->setDisplayList(DrawList(renderer, renderer.compileLabel(*label_)));

    setDisplayList(DrawList(renderer, renderer.compileFlyerPart(bodyPartOf(meshType), drawMode)));
    meshType_ = meshType;
    meshBaseSize_ = meshBaseSizeOf(meshType);

    if (meshType == MeshType::AnimatedBird) {
        const auto makeWing = [&](FlyerPart part) {
            auto wing = std::make_unique<SceneObject>(
                this, DrawList(renderer, renderer.compileFlyerPart(part, drawMode)));
            wing->setColour(colour().r, colour().g, colour().b);
            wing->setScale(scale());
            return wing;
        };
        firstWing_ = makeWing(FlyerPart::AnimatedFirstWing);
        secondWing_ = makeWing(FlyerPart::AnimatedSecondWing);
    }
}

void Flyer::releaseMesh() {
    firstWing_.reset();
    secondWing_.reset();
    releaseDisplayList();
    label_.reset();
}

Point3 Flyer::steer(double dt) {
    wrapAngles(reqHHeading_, reqVHeading_);
    const float dSpeed = reqSpeed_ - speed_;
    float dH = reqHHeading_ - hHeading_;
    const float dV = reqVHeading_ - vHeading_;
    // Always turn the short way round.
    if (dH < -180.0f) {
        dH += 360.0f;
    }
    if (dH > 180.0f) {
        dH -= 360.0f;
    }
    if (dt <= kMaxStep) {
        const FlyerAttributes& a = context_.attributes;
        // A step closes at most the whole gap: beyond it the values would overshoot, swing ever
        // wider and overflow.
        const double rate = std::min(1.0, a.accelerationRate * dt);
        if (context_.switches.fixedSpeed) {
            speed_ = (a.minimumSpeed + a.maximumSpeed) * 0.5f;
        } else {
            // The rules keep their requests within the limits, so this holds only a speed set
            // beyond them (a hand-made file, limits just lowered) and takes it to them at once.
            speed_ = std::clamp(static_cast<float>(speed_ + dSpeed * rate), a.minimumSpeed,
                                a.maximumSpeed);
        }
        hHeading_ = static_cast<float>(hHeading_ + dH * rate);
        vHeading_ = static_cast<float>(vHeading_ + dV * rate);
    }
    wrapAngles(hHeading_, vHeading_);
    const Point3 velocity = velocityOf(speed_, hHeading_, vHeading_);
    setDirection(velocity, 0.0f);
    return velocity;
}

void Flyer::move() {
    double dt = clock_.elapsedSeconds();
    const bool stopped = context_.clock.stopped();
    if (stopped) {
        dt = 0.0;
    }
    const Point3 v = steer(dt);
    Point3 p = position();
    if (dt <= kMaxStep) {
        p.x = static_cast<float>(p.x + dt * v.x);
        p.y = static_cast<float>(p.y + dt * v.y);
        p.z = static_cast<float>(p.z + dt * v.z);
    }
    clock_.restart();
    wrapToWorld(p, !context_.ground.isBuilt());
    setPosition(p);
    if (firstWing_ && secondWing_ && !stopped && dt <= kMaxStep) {
        beatWings();
    }
}

void Flyer::beatWings() {
    const std::int64_t frequency = clock_.frequency();
    if (frequency <= 0) {
        return;
    }
    const std::int64_t ms = ticksToMilliseconds(context_.clock.simulationTicks(), frequency);
    const double t = static_cast<double>(ms + wingPhase_);
    double p = std::fmod(std::trunc(t * context_.attributes.wingStrokesPerSecond), 1000.0);
    if (!std::isfinite(p)) {
        p = 0.0;
    }
    const float s = static_cast<float>(std::sin(p * kWingRadiansPerPhaseStep));
    firstWing_->setDirection({0.0f, 0.0f, 1.0f}, 25.0f * s);
    secondWing_->setDirection({0.0f, 0.0f, 1.0f}, -25.0f * s);
}

}  // namespace volarium
