#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "sim/flock_index.h"
#include "sim/flyer.h"
#include "sim/index_order.h"

namespace volarium {

class FlockGround;
struct BehaviourSwitches;
struct FlyerAttributes;

/// Flyer index `i` once flyer `removed` has left the flock: -1 for that flyer, one less for a
/// later one, the same for an earlier one (or for -1, none).
constexpr int indexAfterRemoval(int i, int removed) {
    return i == removed ? -1 : i > removed ? i - 1 : i;
}

/// How a flyer finds its neighbours. Both give the same flock to the bit; the scan of the whole
/// flock is kept as the measure the grid is checked and timed against.
enum class NeighbourSearch { Grid, WholeFlock };

/// The flyers in index order and what finds their neighbours: the grid of their places, their
/// motions side by side, and the scratch a flyer gathers its neighbours in. Between steps it grows
/// and shrinks at its end, and loses a caught flyer from anywhere, the later ones each moving
/// down one index; in a step every flyer keeps its index. The grid follows the rules that are on
/// and the ground, so the flock reads the settings and the ground it flies under.
class Flock {
public:
    Flock(const FlyerAttributes& attributes, const BehaviourSwitches& switches,
          const FlockGround& ground);
    /// Destroys the flyers last first, each freeing its slots while the others remain.
    ~Flock();
    Flock(const Flock&) = delete;
    Flock& operator=(const Flock&) = delete;

    int count() const { return static_cast<int>(flyers_.size()); }
    Flyer& flyer(int index) { return *flyers_[static_cast<std::size_t>(index)]; }
    const Flyer& flyer(int index) const { return *flyers_[static_cast<std::size_t>(index)]; }
    /// Puts `flyer`, made with index count(), at the end, in no V-formation, with a serial no
    /// flyer before it had.
    Flyer& append(std::unique_ptr<Flyer> flyer);
    /// Takes the last flyer off the list, frees the wing it held at a leader still in the list,
    /// then destroys it.
    void removeLast();
    /// Takes flyer `index` out of the list between steps: its wing at its leader is freed, its
    /// own followers forget it, and every later flyer moves down one index, in the V-formations
    /// too.
    void remove(int index);
    /// The index of the flyer with `serial`; -1 when it is no longer in the list.
    int indexOfSerial(std::uint64_t serial) const;

    /// Flyer i's place in the V-formations. The flock keeps every flyer's, so a flyer taking a
    /// wing asks the flock for it rather than writing into its leader.
    const Flyer::Formation& formation(int i) const {
        return formations_[static_cast<std::size_t>(i)];
    }
    void setFormation(int i, const Flyer::Formation& f) {
        formations_[static_cast<std::size_t>(i)] = f;
    }
    /// Flyer `follower` frees the wing it holds at its leader, when that leader is in the list;
    /// a leader no longer there is forgotten.
    void releaseLeader(int follower);
    /// Flyer `follower` leaves its old leader's wing and takes wing `side` of flyer `leader`.
    void follow(int follower, int leader, Flyer::FormationSide side);
    /// Flyer `follower` follows nobody.
    void leaveFormation(int follower);

    /// The step keeps the grid in step flyer by flyer: it is filed whole here, then each flyer's
    /// entry follows it in refile as soon as it has moved, until endStep.
    void beginStep();
    /// Files flyer i's place and motion as they stand.
    void refile(int i) {
        const Flyer& f = flyer(i);
        index_.place(i, f.position());
        motions_[static_cast<std::size_t>(i)] = f.motion();
    }
    void endStep() { inStep_ = false; }

    /// Every other flyer within `radius` of `self`, in index order, gathered in the flock's
    /// scratch: valid until the next call. Asked outside a step, when flyers may have moved
    /// anywhere, it files the whole flock afresh first.
    std::span<const Flyer::Neighbour> neighboursWithin(const Flyer& self, float radius);
    /// Every flyer's motion by index, as last filed: the neighbour rules read hundreds of them per
    /// flyer in a crowded flock, and side by side they are cheap to reach.
    std::span<const Flyer::Motion> motions() const { return motions_; }
    /// Every flyer's place by index, as last filed: side by side, and after a frame where each
    /// flyer is, since each is filed once it has moved.
    std::span<const Point3> filedPositions() const { return index_.positions(); }

    /// The edges of the flyers' cone of vision for `angle`, made again only when it changes.
    const HorizontalCone::Edges& visionEdges(float angle) {
        if (!visionEdgesKnown_ || angle != visionAngle_) {
            visionEdges_ = HorizontalCone::edgesOf(angle);
            visionAngle_ = angle;
            visionEdgesKnown_ = true;
        }
        return visionEdges_;
    }

    NeighbourSearch neighbourSearch() const { return search_; }
    void setNeighbourSearch(NeighbourSearch search) { search_ = search; }

private:
    Flyer::Formation& formationOf(int i) { return formations_[static_cast<std::size_t>(i)]; }
    /// Frees the wing that `f`, flyer `follower`'s formation, holds at its leader.
    void releaseWing(Flyer::Formation& f, int follower);
    /// The widest radius the rules that are on search: the grid's cell size.
    float neighbourReach() const;
    void fileAll();
    /// squareWithin(radius), from limits_ when it holds it.
    double squareWithinCached(float radius);

    const FlyerAttributes& attributes_;
    const BehaviourSwitches& switches_;
    const FlockGround& ground_;
    std::vector<std::unique_ptr<Flyer>> flyers_;
    std::vector<Flyer::Formation> formations_;  ///< by flyer index
    FlockIndex index_;
    std::vector<Flyer::Motion> motions_;
    /// A neighbour as gathered: its squared distance, whose root only the near are given.
    struct Candidate {
        int index;
        Point3 rel;
        double square;
    };
    IndexOrder<Flyer::Neighbour, Candidate> scratch_;  ///< one for all: flyers step one at a time
    /// squareWithin of the last two radii asked, the latest first: a flyer's step asks one, and a
    /// flock's steps take turns among two or three.
    struct SquareLimit {
        float radius = -1.0f;
        double square = -1.0;  ///< squareWithin(-1)
    };
    std::array<SquareLimit, 2> limits_;
    NeighbourSearch search_ = NeighbourSearch::Grid;
    bool inStep_ = false;
    std::uint64_t lastSerial_ = 0;
    HorizontalCone::Edges visionEdges_;
    float visionAngle_ = 0.0f;
    bool visionEdgesKnown_ = false;
};

}  // namespace volarium
