#include "sim/flyer.h"

#include <algorithm>
#include <bit>

#include <cmath>

#include "base/flight_math.h"
#include "base/portable_trig.h"
#include "sim/flight_context.h"
#include "sim/flock.h"
#include "sim/hunt.h"

namespace volarium {

namespace {

/// The wing-beat phase runs over 1000 steps, and a full stroke is one sine wave over them: the
/// angle of one step, 2π / 1000 with π as the wing beat has always taken it.
constexpr int kWingPhaseSteps = 1000;
constexpr double kWingRadiansPerPhaseStep = 0.006283185306859627;
/// How far the wings roll up and down, degrees.
constexpr float kWingRollDegrees = 25.0f;

}  // namespace

Flyer::Flyer(const FlightContext& context, int index)
    : context_(context), index_(index), clock_(context.clock.source()) {
    clock_.start();
    wingPhase_ = context_.random.next() % kWingPhaseSteps;
    nextRandomTurn_ = context_.clock.milliseconds();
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
    const Point3 velocity = velocityOf(speed_, headingTrig());
    direction_ = velocity;
    return velocity;
}

void Flyer::move() {
    double dt = clock_.elapsedSeconds();
    const bool stopped = context_.clock.stopped();
    if (stopped) {
        dt = 0.0;
    }
    const Point3 v = steer(dt);
    Point3 p = position_;
    if (dt <= kMaxStep) {
        p.x = static_cast<float>(p.x + dt * v.x);
        p.y = static_cast<float>(p.y + dt * v.y);
        p.z = static_cast<float>(p.z + dt * v.z);
        if (context_.hunt.windBlows()) {
            const Point3 w = context_.hunt.windAt(position_);
            p.x = static_cast<float>(p.x + dt * w.x);
            p.y = static_cast<float>(p.y + dt * w.y);
            p.z = static_cast<float>(p.z + dt * w.z);
        }
    }
    clock_.restart();
    wrapToWorld(p, !context_.ground.isBuilt());
    position_ = p;
    if (!stopped && dt <= kMaxStep) {
        beatTicks_ = context_.clock.simulationTicks();
        hasBeaten_ = true;
    }
}

const HeadingTrig& Flyer::headingTrig() const {
    // Compared by their bits: +0 and -0 have sines of different signs.
    const auto h = std::bit_cast<std::uint32_t>(hHeading_);
    const auto v = std::bit_cast<std::uint32_t>(vHeading_);
    if (!trigKnown_ || h != trigH_ || v != trigV_) {
        trig_ = headingTrigOf(hHeading_, vHeading_);
        trigH_ = h;
        trigV_ = v;
        trigKnown_ = true;
    }
    return trig_;
}

float Flyer::wingRoll() const {
    const std::int64_t frequency = clock_.frequency();
    if (!hasBeaten_ || frequency <= 0) {
        return 0.0f;
    }
    const std::int64_t ms = ticksToMilliseconds(beatTicks_, frequency);
    const double t = static_cast<double>(ms + wingPhase_);
    double p = std::fmod(std::trunc(t * context_.attributes.wingStrokesPerSecond),
                         static_cast<double>(kWingPhaseSteps));
    if (!std::isfinite(p)) {
        p = 0.0;
    }
    return kWingRollDegrees * static_cast<float>(trig::sin(p * kWingRadiansPerPhaseStep));
}

FlyerPose Flyer::pose() const {
    FlyerPose pose;
    pose.index = index_;
    pose.serial = serial_;
    pose.position = position_;
    pose.direction = direction_;
    pose.wingRoll = wingRoll();
    return pose;
}

void Flyer::drawLine(const Point3& from, const Point3& to, const Point3& colour) const {
    if (FrameRecord* record = context_.record) {
        record->lines.push_back({from, to, colour});
    }
}

}  // namespace volarium
