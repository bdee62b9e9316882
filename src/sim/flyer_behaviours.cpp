// The flocking rules of a flyer. Each scans the flock in index order and writes the requested
// speed and headings; steering turns the requests into motion.

#include <algorithm>
#include <cmath>

#include "base/flight_math.h"
#include "sim/flight_context.h"
#include "sim/flock.h"
#include "sim/flyer.h"

namespace volarium {

namespace {

constexpr Point3 kFormationLineColour{1.0f, 0.0f, 0.0f};
/// Distance and angle of the two spots behind which a follower places its leader.
constexpr float kFormationSpacing = 100.0f;
constexpr float kFormationAngle = 45.0f;
/// A flyer flying on alone, or keeping its place in a V, changes its speed by this share of it.
constexpr float kSpeedChange = 0.2f;
/// Flying on alone, it keeps this share of the speed range away from either limit.
constexpr float kCruiseMargin = 0.25f;
/// Cohesion asks this much more than its neighbours' mean speed, to catch them up.
constexpr double kCatchUpSpeed = 50.0;
/// Separation asks at most this much less than the nearest neighbour's speed, at no distance.
constexpr float kMostGiveWay = 50.0f;
/// Degrees off the path at which Separation would have its neighbour, and beyond which a leader
/// has fallen behind.
constexpr float kAbeam = 90.0f;
/// A random turn, degrees either side, a random climb or dive, degrees, and the wait for the
/// next, up to two seconds in steps of kWanderWaitStep milliseconds.
constexpr int kWanderTurn = 120;
constexpr int kWanderClimb = 30;
constexpr int kWanderWaitSteps = 1000;
constexpr int kWanderWaitStep = 2;

}  // namespace

bool Flyer::inView(const Point3& rel, float dist, const HorizontalCone& cone) const {
    const float a = context_.attributes.angleOfVision;
    // Once wrapped, no climb differs by more than 90 degrees: from 90 on, only the bearing counts,
    // and the cone tells it for most neighbours.
    if (a >= 90.0f) {
        switch (cone.classify(rel)) {
            case HorizontalCone::Answer::Inside:
                return true;
            case HorizontalCone::Answer::Outside:
                return false;
            case HorizontalCone::Answer::Unknown:
                break;
        }
    }
    const Headings bearing = headingOf(rel, dist);
    float dH = bearing.h - hHeading_;
    float dV = bearing.v - vHeading_;
    wrapAngles(dH, dV);
    return -a <= dH && dH <= a && -a <= dV && dV <= a;
}

float Flyer::cruisingSpeed() const {
    const FlyerAttributes& a = context_.attributes;
    const float q = (a.maximumSpeed - a.minimumSpeed) * kCruiseMargin;
    float s = speed_ + speed_ * kSpeedChange;
    if (s > a.maximumSpeed - q) {
        s = a.maximumSpeed - q;
    }
    if (s < a.minimumSpeed + q) {
        s = a.minimumSpeed + q;
    }
    return s;
}

void Flyer::flyStraightOn(float speed) {
    reqSpeed_ = speed;
    reqHHeading_ = hHeading_;
    reqVHeading_ = vHeading_;
}

void Flyer::cohere() {
    cohereAmong(context_.flock.neighboursWithin(*this, context_.attributes.flockFormingDistance));
}

void Flyer::cohereAmong(std::span<const Neighbour> near) {
    const FlyerAttributes& a = context_.attributes;
    const std::span<const Motion> motions = context_.flock.motions();
    const HorizontalCone cone(hHeading_, headingTrig().sinH, headingTrig().cosH,
                              context_.flock.visionEdges(a.angleOfVision));
    Point3 sum;
    double speedSum = 0.0;
    int n = 0;
    for (const Neighbour& nb : near) {
        if (nb.dist <= a.flockFormingDistance && inView(nb.rel, nb.dist, cone)) {
            sum = sum + nb.rel;
            speedSum += motions[static_cast<std::size_t>(nb.index)].speed;
            ++n;
        }
    }
    if (n == 0) {
        flyStraightOn(cruisingSpeed());
        return;
    }
    const Point3 centre = sum * (1.0f / static_cast<float>(n));
    const Headings h = headingOf(centre, centre.length());
    reqSpeed_ = std::min(static_cast<float>(speedSum / n + kCatchUpSpeed), a.maximumSpeed);
    reqHHeading_ = h.h;
    reqVHeading_ = h.v;
}

void Flyer::align() {
    alignAmong(context_.flock.neighboursWithin(*this, context_.attributes.flockingRadius));
}

void Flyer::alignAmong(std::span<const Neighbour> near) {
    const float range = context_.attributes.rangeOfFlockHeadings;
    const float radius = context_.attributes.flockingRadius;
    const std::span<const Motion> motions = context_.flock.motions();
    double hSum = 0.0, vSum = 0.0, speedSum = 0.0;
    int n = 0;
    for (const Neighbour& nb : near) {
        if (nb.dist > radius) {
            continue;
        }
        const Motion& other = motions[static_cast<std::size_t>(nb.index)];
        float dH = other.hHeading - hHeading_;
        float dV = other.vHeading - vHeading_;
        wrapAngles(dH, dV);
        if (dH < -range || dH > range || dV < -range || dV > range) {
            continue;
        }
        // Average the offsets from our own heading, not the wrapped headings themselves:
        // 170 and -170 must average to 180, not to 0.
        hSum += dH;
        vSum += dV;
        speedSum += other.speed;
        ++n;
    }
    if (n > 0) {
        float h = static_cast<float>(hHeading_ + hSum / n);
        float v = static_cast<float>(vHeading_ + vSum / n);
        wrapAngles(h, v);
        setRequested(static_cast<float>(speedSum / n), h, v);
    }
}

void Flyer::separate() {
    separateAmong(context_.flock.neighboursWithin(*this, context_.attributes.collisionDistance));
}

void Flyer::separateAmong(std::span<const Neighbour> near) {
    const FlyerAttributes& a = context_.attributes;
    const float radius = a.collisionDistance;
    const std::span<const Motion> motions = context_.flock.motions();
    float nearest = radius;
    bool found = false;
    Motion request;
    for (const Neighbour& nb : near) {
        // Only a neighbour strictly nearer than the radius is taken, so f's divisor is never 0.
        if (nb.dist > radius || !(nb.dist < nearest)) {
            continue;
        }
        const Headings bearing = headingOf(nb.rel, nb.dist);
        nearest = nb.dist;
        found = true;
        float dH = bearing.h - hHeading_;
        float dV = bearing.v - vHeading_;
        wrapAngles(dH, dV);
        const float f = nb.dist / radius;
        // Veer so the neighbour ends up at a right angle off the path, on the side it is on.
        request.hHeading = hHeading_ + f * (dH >= 0.0f ? dH - kAbeam : dH + kAbeam);
        request.vHeading = vHeading_ + f * (dV >= 0.0f ? dV - kAbeam : dV + kAbeam);
        request.speed = std::max(
            motions[static_cast<std::size_t>(nb.index)].speed - f * kMostGiveWay, a.minimumSpeed);
    }
    if (found) {
        setRequested(request.speed, request.hHeading, request.vHeading);
    }
}

void Flyer::formV() {
    formVAmong(context_.flock.neighboursWithin(*this, context_.attributes.flockingRadius));
}

void Flyer::formVAmong(std::span<const Neighbour> near) {
    const Formation& mine = formation();
    if (mine.rightWingFollower != -1 && mine.leftWingFollower != -1) {
        leaveFormation();  // leads a full V: follows nobody
        return;
    }
    const LeaderChoice choice = chooseLeader(near);
    if (choice.leader == nullptr) {
        leaveFormation();
        return;
    }
    followLeader(choice);
}

Flyer::LeaderChoice Flyer::chooseLeader(std::span<const Neighbour> near) {
    const FlyerAttributes& a = context_.attributes;
    const HorizontalCone cone(hHeading_, headingTrig().sinH, headingTrig().cosH,
                              context_.flock.visionEdges(a.angleOfVision));
    float best = a.flockingRadius;
    LeaderChoice choice;
    // The spots behind a leader's wings, seen from this flyer: a leader at `left` of this flyer
    // has it on its right wing.
    const Point3 left = horizontalOffset(kFormationSpacing, hHeading_ - kFormationAngle);
    const Point3 right = horizontalOffset(kFormationSpacing, hHeading_ + kFormationAngle);
    for (const Neighbour& nb : near) {
        if (nb.dist > a.flockingRadius || !inView(nb.rel, nb.dist, cone)) {
            continue;
        }
        const Formation& o = context_.flock.formation(nb.index);
        const float dL = nb.rel.distanceTo(left);
        const float dR = nb.rel.distanceTo(right);
        FormationSide side = FormationSide::None;
        float score = 0.0f;
        if (dL <= dR) {
            if ((o.rightWingFollower == -1 || o.rightWingFollower == index_) &&
                o.formationSide != FormationSide::LeftWing) {
                side = FormationSide::RightWing;
                score = dL;
            }
        } else if ((o.leftWingFollower == -1 || o.leftWingFollower == index_) &&
                   o.formationSide != FormationSide::RightWing) {
            side = FormationSide::LeftWing;
            score = dR;
        }
        if (side != FormationSide::None && score < best) {
            best = score;
            choice = {&context_.flock.flyer(nb.index), side, nb.rel};
        }
    }
    return choice;
}

void Flyer::followLeader(const LeaderChoice& choice) {
    const FlyerAttributes& a = context_.attributes;
    const bool rightWing = choice.side == FormationSide::RightWing;
    context_.flock.follow(index_, choice.leader->index_, choice.side);

    const float spotHeading = hHeading_ + (rightWing ? -kFormationAngle : kFormationAngle);
    const Point3 gap = choice.rel - horizontalOffset(kFormationSpacing, spotHeading);
    if (context_.switches.showVFormationLines) {
        drawLine(position(), position() + choice.rel, kFormationLineColour);
    }
    Headings toward = headingOf(gap, gap.length());
    wrapAngles(hHeading_, vHeading_);
    wrapAngles(toward.h, toward.v);
    const float turn = toward.h - hHeading_;
    if (turn > kAbeam || turn < -kAbeam) {
        // The leader has fallen behind its spot: slow down and hold the heading.
        reqSpeed_ = speed_ - speed_ * kSpeedChange;
        toward.h = hHeading_;
    } else {
        reqSpeed_ = speed_ + speed_ * kSpeedChange;
    }
    if (reqSpeed_ > a.maximumSpeed) {
        reqSpeed_ = a.maximumSpeed;
    }
    if (reqSpeed_ < a.minimumSpeed) {
        reqSpeed_ = a.minimumSpeed;
    }
    reqHHeading_ = toward.h;
    reqVHeading_ = toward.v;
}

void Flyer::leaveFormation() {
    context_.flock.leaveFormation(index_);
    flyStraightOn(cruisingSpeed());
}

void Flyer::wander() {
    const std::int64_t now = context_.clock.milliseconds();
    if (now <= nextRandomTurn_) {
        return;
    }
    Random& random = context_.random;
    const int a = random.next();
    const int b = random.next();
    const int c = random.next();
    reqHHeading_ = hHeading_ + static_cast<float>(a % (2 * kWanderTurn) - kWanderTurn);
    reqVHeading_ = vHeading_ + static_cast<float>(b % (2 * kWanderClimb) - kWanderClimb);
    reqSpeed_ = speed_;
    nextRandomTurn_ = now + kWanderWaitStep * (c % kWanderWaitSteps);
}

}  // namespace volarium
