#include "sim/hunt.h"

#include <algorithm>
#include <cmath>

#include "base/flight_math.h"
#include "base/portable_trig.h"
#include "sim/flock.h"
#include "sim/flock_ground.h"
#include "sim/flyer_attributes.h"

namespace volarium {

namespace {

/// The short way from one heading to another, -180..180 degrees.
float headingDelta(float from, float to) {
    float d = std::remainder(to - from, 360.0f);
    return std::isfinite(d) ? d : 0.0f;
}

/// The steepest a predator climbs or dives, degrees.
constexpr float kSteepest = 80.0f;
/// How far a fleeing flyer climbs or dives away from a predator, at most.
constexpr float kSteepestFlight = 30.0f;
/// A zig-zag swings to the other side every half second.
constexpr double kZigZagSeconds = 0.5;
constexpr float kZigZagAngle = 45.0f;
constexpr float kDiveAngle = -45.0f;
/// A predator on the edge of what it sees: it keeps this share of its detection radius away
/// while it cruises, circling the flock.
constexpr float kCruiseRing = 0.75f;
/// Off a straight pursuit by more than this, a predator turns straight to its target first:
/// proportional navigation holds a course that meets the target only once it is near one.
constexpr float kNavigationCone = 60.0f;
/// A cruising predator inside its ring turns this far off the line to its nearest flyer.
constexpr float kCirclingTurn = 90.0f;
/// A predator with no flyer in reach looks again after this long, seconds.
constexpr double kLookAgainSeconds = 1.0;
/// Its stream, apart from the flock's, which starts from the seed itself.
constexpr std::uint32_t kStreamSalt = 0x5eed5eedu;
/// A predator comes at a height this far above the middle of the world, at most.
constexpr int kReleaseHeights = 200;
/// Over the land it looks ahead as far as it flies in this long, seconds, at least kNearestLook
/// world units and at most as far as a flyer looks: farther, any descent would meet the ground
/// there, and it would climb away from the flock for ever.
constexpr float kLookAheadSeconds = 0.5f;
constexpr float kNearestLook = 100.0f;
/// It climbs this steeply away from the ground ahead or from this close below it.
constexpr float kGroundClimb = 45.0f;
constexpr float kGroundClearance = 30.0f;
/// It descends at least this steeply above the ceiling where flyers dive back.
constexpr float kCeilingDescent = -10.0f;

}  // namespace

std::string_view wordFor(HuntEventKind kind) {
    switch (kind) {
        case HuntEventKind::AttackStart:
            return "attack-start";
        case HuntEventKind::AttackEnd:
            return "attack-end";
        case HuntEventKind::Lock:
            return "lock";
        case HuntEventKind::Catch:
            return "catch";
        case HuntEventKind::AlarmOnset:
            return "alarm";
        case HuntEventKind::GustStart:
            return "gust-start";
        case HuntEventKind::GustEnd:
            return "gust-end";
    }
    return "";
}

Point3 Predator::velocity() const {
    return velocityOf(speed, hHeading, vHeading);
}

Hunt::Hunt(const FlyerAttributes& attributes, Flock& flock, const FlockGround& ground)
    : attributes_(attributes), flock_(flock), ground_(ground) {
    // Room for every predator there may be, so none ever moves: a camera follows one by the
    // address of its position.
    predators_.reserve(kMaxPredators);
}

void Hunt::seed(std::uint32_t seed) {
    random_.seed(seed ^ kStreamSalt);
}

void Hunt::addPredator() {
    const auto across = [this] {
        return static_cast<float>(random_.next() % static_cast<int>(kWorldWidth)) - kWorldHalfWidth;
    };
    const float x = across();
    const auto y = static_cast<float>(random_.next() % kReleaseHeights);
    const float z = across();
    addPredator({x, y, z}, static_cast<float>(random_.next() % 360 - 179));
}

void Hunt::addPredator(const Point3& at, float heading) {
    if (predatorCount() >= kMaxPredators) {
        return;
    }
    Predator p;
    p.position = at;
    p.hHeading = heading;
    p.speed = settings_.cruiseSpeed;
    p.phaseStart = now_;
    p.cruiseFor = cruiseTime();
    predators_.push_back(p);
    present_ = true;
}

double Hunt::cruiseTime() {
    // Half to one and a half times the setting, in thousandths.
    constexpr int kSteps = 1000;
    return settings_.cruiseSeconds *
           (0.5 + (random_.next() % kSteps) / static_cast<double>(kSteps));
}

void Hunt::removePredator() {
    if (predators_.empty()) {
        return;
    }
    if (predators_.back().phase == Predator::Phase::Attack) {
        endAttack(predatorCount() - 1, now_);
    }
    predators_.pop_back();
}

void Hunt::releasePredators(int count, double seconds) {
    pendingPredators_ = std::clamp(count, 0, kMaxPredators);
    releaseAt_ = seconds;
    present_ = present_ || pendingPredators_ > 0;
}

void Hunt::addGust(const Gust& gust) {
    gusts_.push_back(gust);
    present_ = true;
}

void Hunt::afterFlyerRemoved(int index) {
    if (static_cast<std::size_t>(index) < frights_.size()) {
        frights_.erase(frights_.begin() + index);
    }
    // A predator whose target left keeps its index: the serial no longer matches, so its attack
    // ends at its next step as for any lost target.
    for (Predator& p : predators_) {
        p.target -= p.target > index ? 1 : 0;
    }
    pickedFlyer_ = indexAfterRemoval(pickedFlyer_, index);
}

bool Hunt::wrapsVertically() const {
    return !ground_.isBuilt();
}

void Hunt::record(HuntEventKind kind, int predator, int flyer, int gust) {
    events_.push_back({now_, kind, predator, flyer, gust});
}

void Hunt::beginFrame(double now, double dt) {
    events_.clear();
    now_ = now;
    if (!present_) {
        return;  // nothing to do, and nothing drawn from the stream
    }
    stepGusts(now);
    if (pendingPredators_ > 0 && now >= releaseAt_) {
        for (; pendingPredators_ > 0; --pendingPredators_) {
            addPredator();
        }
    }
    // A step too long to fly, as a flyer's: the predators hold still.
    const double step = dt <= Flyer::kMaxStep ? dt : 0.0;
    for (int i = 0; i < predatorCount(); ++i) {
        stepPredator(i, now, step);
    }
}

void Hunt::stepGusts(double now) {
    gustBlowing_.resize(gusts_.size(), false);
    windBlows_ = false;
    for (std::size_t k = 0; k < gusts_.size(); ++k) {
        const bool blowing = gusts_[k].blowsAt(now);
        if (blowing != gustBlowing_[k]) {
            record(blowing ? HuntEventKind::GustStart : HuntEventKind::GustEnd, -1, -1,
                   static_cast<int>(k));
            gustsStarted_ += blowing ? 1 : 0;
            gustBlowing_[k] = blowing;
        }
        windBlows_ = windBlows_ || blowing;
    }
}

void Hunt::stepPredator(int i, double now, double dt) {
    Predator& p = predators_[static_cast<std::size_t>(i)];
    const double inPhase = now - p.phaseStart;
    switch (p.phase) {
        case Predator::Phase::Cruise:
            if (inPhase >= p.cruiseFor) {
                startAttack(i, now);
            }
            break;
        case Predator::Phase::Attack: {
            if (p.target >= flock_.count() || flock_.flyer(p.target).serial() != p.targetSerial) {
                endAttack(i, now);  // the flock lost its target
                break;
            }
            const Point3 rel =
                wrappedOffset(p.position, flock_.flyer(p.target).position(), wrapsVertically());
            const float d = rel.length();
            p.closest = std::min(p.closest, d);
            if (d <= settings_.catchRadius) {
                // A flyer that leaves the flock is caught once, by the first predator to reach it
                // this frame; the others' attacks end as if they had caught it too.
                if (std::find(caught_.begin(), caught_.end(), p.targetSerial) == caught_.end()) {
                    ++catches_;
                    record(HuntEventKind::Catch, i, p.target);
                    if (settings_.removeCaught) {
                        caught_.push_back(p.targetSerial);
                    }
                }
                endAttack(i, now);
            } else if (inPhase >= settings_.attackSeconds) {
                endAttack(i, now);
            }
            break;
        }
        case Predator::Phase::Rest:
            if (inPhase >= settings_.handlingSeconds) {
                p.phase = Predator::Phase::Climb;
                p.phaseStart = now;
            }
            break;
        case Predator::Phase::Climb:
            if (inPhase >= settings_.climbSeconds) {
                p.phase = Predator::Phase::Cruise;
                p.phaseStart = now;
                p.cruiseFor = cruiseTime();
            }
            break;
    }

    const Headings want = wantedHeadings(p);
    const float most = static_cast<float>(settings_.turnRate * dt);
    p.hHeading += std::clamp(headingDelta(p.hHeading, want.h), -most, most);
    p.hHeading = std::remainder(p.hHeading, 360.0f);
    p.vHeading += std::clamp(want.v - p.vHeading, -most, most);
    p.vHeading = std::clamp(p.vHeading, -kSteepest, kSteepest);
    const Point3 v = p.velocity();
    p.position.x = static_cast<float>(p.position.x + dt * v.x);
    p.position.y = static_cast<float>(p.position.y + dt * v.y);
    p.position.z = static_cast<float>(p.position.z + dt * v.z);
    wrapToWorld(p.position, wrapsVertically());
    if (!wrapsVertically() && p.position.y > kOpenWorldTop) {
        // A climb too fast to turn from under the ceiling ends at the world's top: the predator
        // levels off there, and the ceiling turns it down.
        p.position.y = kOpenWorldTop;
        p.vHeading = std::min(p.vHeading, 0.0f);
    }
}

void Hunt::startAttack(int i, double now) {
    Predator& p = predators_[static_cast<std::size_t>(i)];
    const int target = chooseTarget(p);
    if (target < 0) {
        p.phaseStart = now;  // nobody in reach
        p.cruiseFor = kLookAgainSeconds;
        return;
    }
    const Point3 rel =
        wrappedOffset(p.position, flock_.flyer(target).position(), wrapsVertically());
    p.phase = Predator::Phase::Attack;
    p.phaseStart = now;
    p.target = target;
    p.targetSerial = flock_.flyer(target).serial();
    p.closest = rel.length();
    p.lineOfSight = headingOf(rel, p.closest);
    ++attacks_;
    record(HuntEventKind::AttackStart, i, target);
    record(HuntEventKind::Lock, i, target);
}

void Hunt::endAttack(int i, double now) {
    Predator& p = predators_[static_cast<std::size_t>(i)];
    record(HuntEventKind::AttackEnd, i, p.target);
    if (std::isfinite(p.closest)) {
        closestApproaches_.push_back(p.closest);
    }
    p.phase = Predator::Phase::Rest;
    p.phaseStart = now;
    p.target = -1;
    p.closest = std::numeric_limits<float>::infinity();
}

int Hunt::chooseTarget(const Predator& p) const {
    const int count = flock_.count();
    if (settings_.target == TargetChoice::Picked && pickedFlyer_ >= 0 && pickedFlyer_ < count) {
        return pickedFlyer_;
    }
    const bool wrapV = wrapsVertically();
    const auto distanceTo = [&](const Point3& from, int i) {
        return wrappedOffset(from, flock_.flyer(i).position(), wrapV).length();
    };
    struct InReach {
        int index;
        float distance;  ///< from the predator
    };
    std::vector<InReach> inReach;
    for (int i = 0; i < count; ++i) {
        const float d = distanceTo(p.position, i);
        if (d <= settings_.predatorDetection) {
            inReach.push_back({i, d});
        }
    }
    if (inReach.empty()) {
        return -1;
    }
    // The flyer in reach nearest `from`; the lower index of equals.
    const auto nearestTo = [&](const Point3& from) {
        int best = -1;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const InReach& c : inReach) {
            const float d = distanceTo(from, c.index);
            if (best < 0 || d < bestDistance) {
                best = c.index;
                bestDistance = d;
            }
        }
        return best;
    };
    switch (settings_.target) {
        case TargetChoice::Isolated: {
            // Filed once for all the counts: asked outside a step, the flock would file itself
            // afresh for every one.
            flock_.beginStep();
            const InReach* best = nullptr;
            std::size_t fewest = 0;
            for (const InReach& c : inReach) {
                const std::size_t n =
                    flock_.neighboursWithin(flock_.flyer(c.index), attributes_.flockingRadius)
                        .size();
                if (best == nullptr || n < fewest || (n == fewest && c.distance < best->distance)) {
                    best = &c;
                    fewest = n;
                }
            }
            flock_.endStep();
            return best->index;
        }
        case TargetChoice::Centre: {
            // The middle of the flock across the wrap: each horizontal axis as a mean angle.
            double sx = 0, cx = 0, sz = 0, cz = 0, y = 0;
            const double toAngle = 2.0 * kPi / kWorldWidth;
            for (int i = 0; i < count; ++i) {
                const Point3& q = flock_.flyer(i).position();
                sx += trig::sin(q.x * toAngle);
                cx += trig::cos(q.x * toAngle);
                sz += trig::sin(q.z * toAngle);
                cz += trig::cos(q.z * toAngle);
                y += q.y;
            }
            const Point3 centre{static_cast<float>(trig::atan2(sx, cx) / toAngle),
                                static_cast<float>(y / count),
                                static_cast<float>(trig::atan2(sz, cz) / toAngle)};
            return nearestTo(centre);
        }
        case TargetChoice::Nearest:
        case TargetChoice::Picked:
            break;
    }
    const auto nearest = std::min_element(
        inReach.begin(), inReach.end(),
        [](const InReach& a, const InReach& b) { return a.distance < b.distance; });
    return nearest->index;
}

Headings Hunt::wantedHeadings(Predator& p) const {
    Headings want{p.hHeading, 0.0f};
    const bool wrapV = wrapsVertically();
    switch (p.phase) {
        case Predator::Phase::Cruise: {
            p.speed = settings_.cruiseSpeed;
            float nearest = std::numeric_limits<float>::infinity();
            Point3 toNearest;
            for (int i = 0; i < flock_.count(); ++i) {
                const Point3 rel = wrappedOffset(p.position, flock_.flyer(i).position(), wrapV);
                const float d = rel.length();
                if (d < nearest) {
                    nearest = d;
                    toNearest = rel;
                }
            }
            if (std::isfinite(nearest)) {
                const Headings los = headingOf(toNearest, nearest);
                const bool outside = nearest > kCruiseRing * settings_.predatorDetection;
                want.h = outside ? los.h : los.h + kCirclingTurn;  // closes in, then circles
                want.v = std::clamp(los.v, -kSteepestFlight, kSteepestFlight);
            }
            break;
        }
        case Predator::Phase::Attack: {
            p.speed = settings_.predatorSpeed;
            const Point3 rel = wrappedOffset(p.position, flock_.flyer(p.target).position(), wrapV);
            const Headings los = headingOf(rel, rel.length());
            want = los;
            if (settings_.pursuit == PursuitLaw::Proportional &&
                std::fabs(headingDelta(p.hHeading, los.h)) < kNavigationCone) {
                const float gain = settings_.navigationGain;
                want.h = p.hHeading + gain * headingDelta(p.lineOfSight.h, los.h);
                want.v = p.vHeading + gain * (los.v - p.lineOfSight.v);
            }
            p.lineOfSight = los;
            break;
        }
        case Predator::Phase::Rest:
            p.speed = settings_.cruiseSpeed;
            break;
        case Predator::Phase::Climb:
            p.speed = settings_.cruiseSpeed;
            want.v = kSteepestFlight;
            break;
    }
    if (ground_.isBuilt()) {
        // As a flyer keeps off the land: climb when the ground lies ahead, dive under the
        // ceiling.
        const float ahead =
            std::min(std::max(kNearestLook, kLookAheadSeconds * p.speed), Flyer::kFarthestProbe);
        Point3 probe = p.position + velocityOf(ahead, want.h, want.v);
        wrapToWorld(probe, false);
        if (ground_.isBelowGround(probe.x, probe.y, probe.z) ||
            ground_.isBelowGround(p.position.x, p.position.y - kGroundClearance, p.position.z)) {
            want.v = kGroundClimb;
        } else if (p.position.y > kWorldHalfHeight) {
            want.v = std::min(want.v, kCeilingDescent);
        }
    }
    return want;
}

Hunt::Fright& Hunt::frightOf(const Flyer& flyer) {
    const auto at = static_cast<std::size_t>(flyer.index());
    if (frights_.size() <= at) {
        frights_.resize(at + 1);
    }
    Fright& f = frights_[at];
    if (f.serial != flyer.serial()) {
        f = Fright{};
        f.serial = flyer.serial();
    }
    return f;
}

void Hunt::reactPrey(Flyer& flyer, std::span<const Flyer::Neighbour> near) {
    Fright& f = frightOf(flyer);
    const bool wrapV = wrapsVertically();
    int seen = -1;
    float nearest = settings_.preyDetection;
    Point3 away;
    for (int k = 0; k < predatorCount(); ++k) {
        const Point3 rel = wrappedOffset(flyer.position(), predator(k).position, wrapV);
        const float d = rel.length();
        if (d <= nearest) {
            nearest = d;
            seen = k;
            away = rel * -1.0f;
        }
    }
    const float radius = attributes_.flockingRadius;
    if (seen >= 0) {
        if (!f.alarmed) {
            f.alarmed = true;
            f.since = now_;
            record(HuntEventKind::AlarmOnset, seen, flyer.index());
        }
        f.lastScare = now_;
        f.flee = headingOf(away, nearest);
        f.flee.v = std::clamp(f.flee.v, -kSteepestFlight, kSteepestFlight);
        f.predator = seen;
    } else {
        // The startle wave: a neighbour alarmed for the delay passes on a newer scare.
        for (const Flyer::Neighbour& nb : near) {
            if (nb.dist > radius || static_cast<std::size_t>(nb.index) >= frights_.size()) {
                continue;
            }
            const Fright& other = frights_[static_cast<std::size_t>(nb.index)];
            if (other.alarmed && other.serial == flock_.flyer(nb.index).serial() &&
                now_ - other.since >= settings_.alarmDelay && other.lastScare > f.lastScare) {
                if (!f.alarmed) {
                    f.alarmed = true;
                    f.since = now_;
                    record(HuntEventKind::AlarmOnset, other.predator, flyer.index());
                }
                f.lastScare = other.lastScare;
                f.flee = other.flee;
                f.predator = other.predator;
            }
        }
    }
    if (f.alarmed && now_ - f.lastScare > settings_.relaxSeconds) {
        f.alarmed = false;
    }
    if (!f.alarmed) {
        return;
    }
    const float fast = attributes_.maximumSpeed;
    switch (settings_.reaction) {
        case PreyReaction::TurnAway:
            flyer.setRequested(fast, f.flee.h, f.flee.v);
            break;
        case PreyReaction::ZigZag: {
            const auto swings = static_cast<long long>((now_ - f.since) / kZigZagSeconds);
            const float swing = swings % 2 == 0 ? kZigZagAngle : -kZigZagAngle;
            flyer.setRequested(fast, f.flee.h + swing, f.flee.v);
            break;
        }
        case PreyReaction::Dive:
            flyer.setRequested(fast, f.flee.h, kDiveAngle);
            break;
        case PreyReaction::Centre: {
            Point3 sum;
            int n = 0;
            for (const Flyer::Neighbour& nb : near) {
                if (nb.dist <= radius) {
                    sum = sum + nb.rel;
                    ++n;
                }
            }
            const Headings toCentre = n > 0 ? headingOf(sum, sum.length()) : f.flee;
            flyer.setRequested(fast, toCentre.h, toCentre.v);
            break;
        }
    }
}

Point3 Hunt::windAt(const Point3& p) const {
    return volarium::windAt(gusts_, now_, p, wrapsVertically());
}

int Hunt::reacting() const {
    int n = 0;
    const int count = std::min(flock_.count(), static_cast<int>(frights_.size()));
    for (int i = 0; i < count; ++i) {
        n += alarmed(i) ? 1 : 0;
    }
    return n;
}

bool Hunt::alarmed(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // A fright left by a flyer that has gone belongs to no one.
    return index >= 0 && index < flock_.count() && i < frights_.size() && frights_[i].alarmed &&
           frights_[i].serial == flock_.flyer(index).serial();
}

float Hunt::nearestFlyerDistance(int i) const {
    float nearest = std::numeric_limits<float>::infinity();
    for (int k = 0; k < flock_.count(); ++k) {
        nearest = std::min(nearest, wrappedOffset(predator(i).position, flock_.flyer(k).position(),
                                                  wrapsVertically())
                                        .length());
    }
    return nearest;
}

Point3 Hunt::windDrift() const {
    Point3 sum;
    for (std::size_t k = 0; k < gusts_.size(); ++k) {
        if (k < gustBlowing_.size() && gustBlowing_[k]) {
            sum = sum + gusts_[k].drift();
        }
    }
    return sum;
}

}  // namespace volarium
