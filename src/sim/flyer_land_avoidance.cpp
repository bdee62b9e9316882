// Land avoidance: probes ahead of the flyer tested against the ground, and the search for a way
// to the side, up and to the side, or straight up.

#include <algorithm>
#include <cmath>

#include "base/flight_math.h"
#include "base/height_bounds.h"
#include "base/portable_trig.h"
#include "sim/flight_context.h"
#include "sim/flock.h"
#include "sim/flyer.h"

namespace volarium {

namespace {

constexpr float kCeiling = 300.0f;
constexpr float kCeilingDive = -22.5f;
/// How far below both side points the ground must lie for a way to count as clear.
constexpr float kClearanceDrop = 150.0f;
/// The first probe lies this many collision distances ahead.
constexpr float kFirstProbe = 2.0f;
/// The search for a way out: at each of its steps, a level turn of kTurnStep degrees more, a
/// climbing turn of kClimbingTurnStep more each way and a straight climb of kClimbStep more; a
/// clear turn is asked kWiderTurn wider than its probe.
constexpr int kSearchSteps = 30;
constexpr float kTurnStep = 6.0f;
constexpr float kClimbingTurnStep = 2.0f;
constexpr float kClimbStep = 3.0f;
constexpr float kWiderTurn = 20.0f;
constexpr float kBoxedInClimb = 60.0f;
constexpr Point3 kCrossBarColour{1.0f, 0.0f, 0.0f};
/// Side points farther apart than this many collision distances lie across the wrap.
constexpr float kLongestCrossBar = 3.0f;
/// A world unit of margin for rounding, where the ground's bounds stand in for the probes.
constexpr float kRoundingMargin = 1.0f;

/// The look-ahead distance after d: fine steps near the flyer, coarse ones far away.
float nextProbeDistance(float d) {
    constexpr float kFineTo = 150.0f, kFine = 10.0f;
    constexpr float kMiddleTo = 250.0f, kMiddle = 25.0f;
    constexpr float kCoarse = 50.0f;
    return d + (d < kFineTo ? kFine : d < kMiddleTo ? kMiddle : kCoarse);
}

}  // namespace

Point3 Flyer::unwrappedPointAhead(float d, const ProbeDirection& dir) const {
    Point3 p = position();
    p.x = static_cast<float>(p.x + d * dir.cosV * dir.sinH);
    p.y = static_cast<float>(p.y + d * dir.sinV);
    p.z = static_cast<float>(p.z - d * dir.cosV * dir.cosH);
    return p;
}

Point3 Flyer::pointAhead(float d, const ProbeDirection& dir) const {
    Point3 p = unwrappedPointAhead(d, dir);
    wrapToWorld(p, dir.wrapVertically);
    return p;
}

Flyer::ProbeDirection Flyer::trigonometryOf(float h, float v, bool wrapVertically) {
    const double hr = h * kDegToRad, vr = v * kDegToRad;
    return {trig::sin(hr), trig::cos(hr), trig::sin(vr), trig::cos(vr), wrapVertically, {}, {}};
}

Flyer::ProbeDirection Flyer::levelTrigonometryOf(float h, bool wrapVertically) {
    const double hr = h * kDegToRad;
    return {trig::sin(hr), trig::cos(hr), 0.0, 1.0, wrapVertically, {}, {}};
}

Point3 Flyer::pointAhead(float d, float h, float v) const {
    return pointAhead(d, trigonometryOf(h, v, !context_.ground.isBuilt()));
}

Flyer::ProbeDirection Flyer::probeDirection(float h, float v) const {
    ProbeDirection dir = trigonometryOf(h, v, !context_.ground.isBuilt());
    addSidePoints(dir, h);
    return dir;
}

void Flyer::addSidePoints(ProbeDirection& dir, float h) const {
    const float side = context_.attributes.collisionDistance;
    const float a = stepUpTo(h - 90.0f, -180.0f, 360.0f);
    const float b = stepDownTo(h + 90.0f, 180.0f, 360.0f);
    dir.leftOffset = pointAhead(side, levelTrigonometryOf(a, dir.wrapVertically)) - position();
    dir.rightOffset = pointAhead(side, levelTrigonometryOf(b, dir.wrapVertically)) - position();
}

bool Flyer::probeLand(float d, float h, float v, float drop) const {
    return probeLand(d, probeDirection(h, v), drop);
}

bool Flyer::probeLand(float d, const ProbeDirection& dir, float drop) const {
    const float side = context_.attributes.collisionDistance;
    const Point3 centre = pointAhead(d, dir);
    Point3 left = centre + dir.leftOffset;
    Point3 right = centre + dir.rightOffset;
    // A side point wrapped to the far side of the world would draw a bar across it.
    if (context_.switches.showLandAvoidance && left.distanceTo(right) <= kLongestCrossBar * side) {
        drawLine(left, right, kCrossBarColour);
    }
    wrapToWorld(left, dir.wrapVertically);
    wrapToWorld(right, dir.wrapVertically);
    const FlockGround& ground = context_.ground;
    return ground.isBelowGround(centre.x, centre.y, centre.z) ||
           ground.isBelowGround(left.x, left.y - drop, left.z) ||
           ground.isBelowGround(right.x, right.y - drop, right.z);
}

float Flyer::firstProbeNotPlainlyClear(float d, const ProbeDirection& dir) const {
    const HeightBounds* bounds = context_.ground.heightBounds();
    if (bounds == nullptr || dir.wrapVertically || context_.switches.showLandAvoidance) {
        return d;
    }
    // probeLand's points where nothing wraps: a centre this far in from the square's edges needs
    // no wrap, and its side points neither a wrap nor a clamp to the square.
    const Point3& left = dir.leftOffset;
    const Point3& right = dir.rightOffset;
    const float reach =
        std::max({std::fabs(left.x), std::fabs(left.z), std::fabs(right.x), std::fabs(right.z)});
    const float inner = kWorldHalfWidth - reach - kRoundingMargin;
    for (; d <= kFarthestProbe; d = nextProbeDistance(d)) {
        const Point3 c = unwrappedPointAhead(d, dir);
        if (!(std::fabs(c.x) <= inner && std::fabs(c.z) <= inner) ||
            !bounds->clearlyAboveInSquare(c) || !bounds->clearlyAboveInSquare(c + left) ||
            !bounds->clearlyAboveInSquare(c + right)) {
            return d;
        }
    }
    return d;
}

void Flyer::avoidLand() {
    if (position().y > kCeiling) {
        reqVHeading_ = kCeilingDive;
    }
    float d = kFirstProbe * context_.attributes.collisionDistance;
    const HeadingTrig& heading = headingTrig();
    ProbeDirection ahead{heading.sinH,
                         heading.cosH,
                         heading.sinV,
                         trig::cos(vHeading_ * kDegToRad),
                         !context_.ground.isBuilt(),
                         {},
                         {}};
    if (!context_.switches.showLandAvoidance && d <= kFarthestProbe) {
        // Every look-ahead point lies at or above the farthest one down the path (the side points
        // are level with their centre); when even that clears the highest ground, nothing can be
        // hit and the probes would only repeat that answer.
        const double drop = kFarthestProbe * std::fabs(ahead.sinV);
        if (position().y - drop - kRoundingMargin > context_.ground.highestPoint() ||
            lookAheadIsClear(d, ahead)) {
            return;
        }
    }
    addSidePoints(ahead, hHeading_);
    // Most probes the bounds alone show in the air, and those are asked in a lean loop first.
    d = firstProbeNotPlainlyClear(d, ahead);
    while (d <= kFarthestProbe) {
        const bool hit = probeLand(d, ahead, 0.0f);
        d = nextProbeDistance(d);
        if (hit) {
            escapeLand(d);
            return;
        }
    }
}

bool Flyer::lookAheadIsClear(float first, const ProbeDirection& dir) const {
    const HeightBounds* bounds = context_.ground.heightBounds();
    if (bounds == nullptr || first > kFarthestProbe || dir.wrapVertically) {
        return false;
    }
    // Every probe point is the point ahead moved sideways by a side offset, each wrapped once.
    // At least a side offset in from the square's edges, the offsets are level and need no wrap,
    // and one wrap brings every point into the square, congruent to its unwrapped place.
    const Point3 p = position();
    const float reach = context_.attributes.collisionDistance + kRoundingMargin;
    const float inner = kWorldHalfWidth - reach;
    if (!(std::fabs(p.x) <= inner && std::fabs(p.z) <= inner)) {
        return false;
    }
    // The path runs straight from the first probe to the farthest; its heights are pointAhead's,
    // which only rise or only fall with the distance.
    const auto x = [&](double d) { return p.x + d * dir.cosV * dir.sinH; };
    const auto z = [&](double d) { return p.z - d * dir.cosV * dir.cosH; };
    const auto y = [&](float d) { return static_cast<float>(p.y + d * dir.sinV); };
    const float lowest = std::min(y(first), y(kFarthestProbe));
    const double x0 = std::min(x(first), x(kFarthestProbe)) - reach;
    const double x1 = std::max(x(first), x(kFarthestProbe)) + reach;
    const double z0 = std::min(z(first), z(kFarthestProbe)) - reach;
    const double z1 = std::max(z(first), z(kFarthestProbe)) + reach;
    return lowest > bounds->highestIn(x0, x1, z0, z1);
}

void Flyer::escapeLand(float d) {
    // The level turns keep the climb and the climbs keep the heading: the trigonometry of those
    // is made once for the whole search, not again for every probe.
    const bool wrapVertically = !context_.ground.isBuilt();
    const double sinV = headingTrig().sinV, cosV = trig::cos(vHeading_ * kDegToRad);
    const auto levelTurn = [&](float h) {
        const double hr = h * kDegToRad;
        ProbeDirection dir{trig::sin(hr), trig::cos(hr), sinV, cosV, wrapVertically, {}, {}};
        addSidePoints(dir, h);
        return dir;
    };
    ProbeDirection straight;
    bool straightReady = false;
    const auto straightClimb = [&](float v) {
        if (!straightReady) {
            straight = levelTurn(hHeading_);
            straightReady = true;
        }
        const double r = v * kDegToRad;
        straight.sinV = trig::sin(r);
        straight.cosV = trig::cos(r);
        return straight;
    };
    for (int i = 1; i <= kSearchSteps; ++i) {
        const float turn = kTurnStep * static_cast<float>(i);
        const float climbingTurn = kClimbingTurnStep * static_cast<float>(i);
        const float climb = kClimbStep * static_cast<float>(i);
        // Left before right, level before climbing.
        if (!probeLand(d, levelTurn(hHeading_ - turn), kClearanceDrop)) {
            reqHHeading_ = hHeading_ - turn - kWiderTurn;
            return;
        }
        if (!probeLand(d, levelTurn(hHeading_ + turn), kClearanceDrop)) {
            reqHHeading_ = hHeading_ + turn + kWiderTurn;
            return;
        }
        if (!probeLand(d, hHeading_ - climbingTurn, vHeading_ + climbingTurn, kClearanceDrop)) {
            reqHHeading_ = hHeading_ - climbingTurn - kWiderTurn;
            reqVHeading_ = vHeading_ + climbingTurn;
            return;
        }
        if (!probeLand(d, hHeading_ + climbingTurn, vHeading_ + climbingTurn, kClearanceDrop)) {
            reqHHeading_ = hHeading_ + climbingTurn + kWiderTurn;
            reqVHeading_ = vHeading_ + climbingTurn;
            return;
        }
        if (!probeLand(d, straightClimb(vHeading_ + climb), kClearanceDrop)) {
            reqVHeading_ = vHeading_ + climb;
            return;
        }
    }
    reqVHeading_ = kBoxedInClimb;
}

}  // namespace volarium
