#include "sim/flock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "sim/flock_ground.h"
#include "sim/flyer_attributes.h"

namespace volarium {

Flock::Flock(const FlyerAttributes& attributes, const BehaviourSwitches& switches,
             const FlockGround& ground)
    : attributes_(attributes), switches_(switches), ground_(ground) {}

Flock::~Flock() {
    while (!flyers_.empty()) {
        removeLast();
    }
}

Flyer& Flock::append(std::unique_ptr<Flyer> flyer) {
    flyer->setSerial(++lastSerial_);
    flyers_.push_back(std::move(flyer));
    formations_.emplace_back();
    return *flyers_.back();
}

void Flock::removeLast() {
    const int leaving = count() - 1;
    std::unique_ptr<Flyer> last = std::move(flyers_.back());
    flyers_.pop_back();
    // Released against the list without it, so a leader that was the flyer itself is gone too.
    releaseWing(formations_.back(), leaving);
    formations_.pop_back();
    last.reset();
}

void Flock::remove(int index) {
    releaseWing(formationOf(index), index);
    for (Flyer::Formation& f : formations_) {
        f.leaderIndex = indexAfterRemoval(f.leaderIndex, index);
        f.rightWingFollower = indexAfterRemoval(f.rightWingFollower, index);
        f.leftWingFollower = indexAfterRemoval(f.leftWingFollower, index);
    }
    const auto at = static_cast<std::ptrdiff_t>(index);
    formations_.erase(formations_.begin() + at);
    flyers_.erase(flyers_.begin() + at);
    for (int i = index; i < count(); ++i) {
        flyer(i).setIndex(i);
    }
}

int Flock::indexOfSerial(std::uint64_t serial) const {
    const auto it = std::find_if(flyers_.begin(), flyers_.end(),
                                 [serial](const auto& f) { return f->serial() == serial; });
    return it == flyers_.end() ? -1 : static_cast<int>(it - flyers_.begin());
}

void Flock::releaseWing(Flyer::Formation& f, int follower) {
    if (f.leaderIndex < 0 || f.leaderIndex >= count()) {
        f.leaderIndex = -1;
        return;
    }
    Flyer::Formation& leader = formationOf(f.leaderIndex);
    if (f.formationSide == Flyer::FormationSide::RightWing &&
        leader.rightWingFollower == follower) {
        leader.rightWingFollower = -1;
    }
    if (f.formationSide == Flyer::FormationSide::LeftWing && leader.leftWingFollower == follower) {
        leader.leftWingFollower = -1;
    }
}

void Flock::releaseLeader(int follower) {
    releaseWing(formationOf(follower), follower);
}

void Flock::follow(int follower, int leader, Flyer::FormationSide side) {
    releaseLeader(follower);
    Flyer::Formation& f = formationOf(follower);
    f.leaderIndex = leader;
    f.formationSide = side;
    Flyer::Formation& l = formationOf(leader);
    (side == Flyer::FormationSide::RightWing ? l.rightWingFollower : l.leftWingFollower) = follower;
}

void Flock::leaveFormation(int follower) {
    releaseLeader(follower);
    Flyer::Formation& f = formationOf(follower);
    f.formationSide = Flyer::FormationSide::None;
    f.leaderIndex = -1;
}

void Flock::beginStep() {
    fileAll();
    inStep_ = true;
}

std::span<const Flyer::Neighbour> Flock::neighboursWithin(const Flyer& self, float radius) {
    if (!inStep_) {
        fileAll();
    }
    const std::span<Candidate> found = scratch_.gathered();
    const bool wrapVertically = index_.wrapsVertically();
    const Point3 centre = self.position();
    const int me = self.index();
    // Most candidates are too far: telling them by the square spares their roots.
    const double limit = squareWithinCached(radius);
    std::size_t n = 0;
    const auto gather = [&](int i, const Point3& p, bool kept) {
        const Point3 rel = wrappedOffset(centre, p, wrapVertically);
        const double dx = rel.x, dy = rel.y, dz = rel.z;
        // Summed as Point3::length sums it.
        const double square = dx * dx + dy * dy + dz * dz;
        // Written whatever the answer and kept only when near: no branch to mispredict. Field
        // by field, as a whole entry built first goes through memory in mismatched pieces.
        Candidate& entry = found[n];
        entry.index = i;
        entry.rel = rel;
        entry.square = square;
        n += static_cast<std::size_t>(kept && square <= limit);
    };
    const auto complete = [](const Candidate& c) {
        return Flyer::Neighbour{c.index, c.rel, static_cast<float>(std::sqrt(c.square))};
    };
    // The rules sum over their neighbours: in index order, every sum comes out to the bit as a
    // scan of the whole flock would make it.
    if (index_.namesInOrder()) {
        index_.forEachCandidateInOrder(centre, radius,
                                       [&](int i, const Point3& p) { gather(i, p, i != me); });
        return scratch_.completed(n, complete);
    }
    // The flyer itself, near itself, is left out when put in order rather than tested for in
    // every candidate.
    index_.forEachCandidate(centre, radius, [&](int i, const Point3& p) { gather(i, p, true); });
    return scratch_.inIndexOrder(n, me, complete);
}

double Flock::squareWithinCached(float radius) {
    if (limits_[0].radius != radius) {
        if (limits_[1].radius != radius) {
            limits_[1] = {radius, squareWithin(radius)};
        }
        std::swap(limits_[0], limits_[1]);
    }
    return limits_[0].square;
}

float Flock::neighbourReach() const {
    if (search_ == NeighbourSearch::WholeFlock) {
        return std::numeric_limits<float>::infinity();  // one cell holds the whole world
    }
    float reach = 0.0f;
    if (switches_.cohesionOn) {
        reach = std::max(reach, attributes_.flockFormingDistance);
    }
    if (switches_.alignmentOn || switches_.vFormationOn) {
        reach = std::max(reach, attributes_.flockingRadius);
    }
    if (switches_.separationOn) {
        reach = std::max(reach, attributes_.collisionDistance);
    }
    return reach;
}

void Flock::fileAll() {
    // Cells half the widest reach: a query looks at three or four a side, and a crowded flock
    // offers far fewer candidates than cells as wide as the reach would.
    index_.rebuild(count(), neighbourReach() / 2.0f, !ground_.isBuilt(),
                   [this](int i) { return flyer(i).position(); });
    motions_.resize(flyers_.size());
    for (int i = 0; i < count(); ++i) {
        motions_[static_cast<std::size_t>(i)] = flyer(i).motion();
    }
    scratch_.resize(count());
}

}  // namespace volarium
