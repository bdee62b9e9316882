#pragma once

#include <cstdint>
#include <span>

#include "base/flight_math.h"
#include "base/perf_clock.h"
#include "base/point3.h"
#include "sim/frame_record.h"
#include "sim/rule_choice.h"

namespace volarium {

struct FlightContext;

/// One boid: a place, a current and a requested speed and headings. The rules write only the
/// requests; `steer` approaches them and `move` flies on by the real time elapsed. It draws
/// nothing: its frame leaves its pose, and the lines its rules draw, in the frame's record.
class Flyer {
public:
    /// Speed and headings: world units per second and degrees.
    struct Motion {
        float speed = 0.0f;
        float hHeading = 0.0f;
        float vHeading = 0.0f;
        bool operator==(const Motion&) const = default;
    };

    /// Where a flyer flies in a V: following no leader, or on one wing of its leader.
    enum class FormationSide { None, RightWing, LeftWing };

    /// V-formation membership, as indices into the flock list (-1 for none).
    struct Formation {
        int leaderIndex = -1;  ///< the flyer this one follows
        FormationSide formationSide = FormationSide::None;
        int rightWingFollower = -1;  ///< the flyer following this one on its right wing
        int leftWingFollower = -1;   ///< the flyer following this one on its left wing
        bool operator==(const Formation&) const = default;
    };

    /// `context` must outlive the flyer.
    Flyer(const FlightContext& context, int index);
    Flyer(const Flyer&) = delete;
    Flyer& operator=(const Flyer&) = delete;

    int index() const { return index_; }
    /// Its place in the flock's list: given by the flock, which moves it down when an earlier
    /// flyer leaves.
    void setIndex(int index) { index_ = index; }
    /// Tells this flyer from any other the flock ever held at its index: given by the flock.
    std::uint64_t serial() const { return serial_; }
    void setSerial(std::uint64_t serial) { serial_ = serial; }
    /// False when its clock could not read the tick frequency: it then never moves.
    bool hasClock() const { return clock_.frequency() > 0; }

    /// World units.
    const Point3& position() const { return position_; }
    void setPosition(float x, float y, float z) { position_.set(x, y, z); }
    void setPosition(const Point3& p) { position_ = p; }
    /// The facing direction: the velocity of its last step, not unit length.
    const Point3& direction() const { return direction_; }
    void setDirection(const Point3& direction) { direction_ = direction; }

    Motion motion() const { return {speed_, hHeading_, vHeading_}; }
    void setMotion(float speed, float hHeading, float vHeading);
    Motion requested() const { return {reqSpeed_, reqHHeading_, reqVHeading_}; }
    void setRequested(float speed, float hHeading, float vHeading);

    /// Its place in the V-formations, which the flock keeps; only once it is in the flock.
    const Formation& formation() const;
    void setFormation(const Formation& f);

    /// Wing-beat phase offset, milliseconds.
    int wingPhase() const { return wingPhase_; }
    /// Wall milliseconds after which Random Behaviour may choose again.
    std::int64_t nextRandomTurn() const { return nextRandomTurn_; }

    /// Degrees the wings are turned at the last beat: the first +, the second -. 0 before any.
    float wingRoll() const;
    /// Where it stands now, for the frame's record; no lines yet.
    FlyerPose pose() const;

    /// The trigonometry of its headings now, made once for the move, the rules' cones and the
    /// land probes that all look along them.
    const HeadingTrig& headingTrig() const;

    /// Closes the share accelerationRate x dt of the gaps to the requests (not for dt > 0.3 s),
    /// then faces along the flight path. Returns the velocity it now flies at.
    Point3 steer(double dt);
    /// Steers and flies on by the time since the previous move, wraps into the world and beats
    /// the wings. A step of more than 0.3 s only restarts the clock.
    void move();

    /// Another flyer seen from this one; its motion is the flock's motions()[index].
    struct Neighbour {
        int index;   ///< the other's
        Point3 rel;  ///< to the other's nearest copy across the wrap
        float dist;  ///< length of rel
    };

    // Flocking rules: each writes the requests; none moves the flyer.
    void cohere();
    void align();
    void separate();
    void formV();
    void wander();

    // Land avoidance, while the landscape's surface is built. Its requests win over the rules'.
    /// Keeps under the ceiling and, when the ground lies ahead on the path, searches a way out.
    void avoidLand();
    /// The point d ahead along the headings (degrees), wrapped into the world box.
    Point3 pointAhead(float d, float h, float v) const;
    /// True when the probe d ahead meets the ground; `drop` lowers its two side points.
    bool probeLand(float d, float h, float v, float drop) const;
    /// Requests the first clear turn, climbing turn or climb found at look-ahead d.
    void escapeLand(float d);

    /// The flyer's step: the frame's rule, Separation and land avoidance, then its move.
    void step(FrameRule rule);

    /// The longest step, seconds, that is applied: a longer one leaves the flyer where it was.
    static constexpr double kMaxStep = 0.3;
    /// The farthest a flyer looks ahead for the ground, world units.
    static constexpr float kFarthestProbe = 500.0f;

private:
    /// The trigonometry of one probe direction, shared by all its distances.
    struct ProbeDirection {
        double sinH, cosH, sinV, cosV;
        bool wrapVertically;  ///< no landscape surface built
        Point3 leftOffset;    ///< to the left side point, from the centre point
        Point3 rightOffset;   ///< to the right side point
    };
    /// Just the trigonometry, without the side points.
    static ProbeDirection trigonometryOf(float h, float v, bool wrapVertically);
    /// The same for a level heading: the climb's sine and cosine are 0 and 1 exactly.
    static ProbeDirection levelTrigonometryOf(float h, bool wrapVertically);
    ProbeDirection probeDirection(float h, float v) const;
    /// Adds the offsets to the two side points, a collision distance to either side of heading h.
    void addSidePoints(ProbeDirection& direction, float h) const;
    bool probeLand(float d, const ProbeDirection& direction, float drop) const;
    /// The first look-ahead distance from d on whose level probe (a drop of nothing) the ground's
    /// height bounds alone do not show every point in the air; beyond the farthest when they show
    /// them all. probeLand would find no ground at the distances before it.
    float firstProbeNotPlainlyClear(float d, const ProbeDirection& direction) const;
    /// True when the ground's bounds show that no probe of the look-ahead along `direction`,
    /// from `first` to the farthest, can meet the ground. Needs no side points.
    bool lookAheadIsClear(float first, const ProbeDirection& direction) const;
    Point3 pointAhead(float d, const ProbeDirection& direction) const;
    /// pointAhead before it wraps the point into the world box.
    Point3 unwrappedPointAhead(float d, const ProbeDirection& direction) const;

    void cohereAmong(std::span<const Neighbour> near);
    void alignAmong(std::span<const Neighbour> near);
    void separateAmong(std::span<const Neighbour> near);
    void formVAmong(std::span<const Neighbour> near);
    /// The nearest flyer in view with a free wing whose spot lies within the flocking radius.
    struct LeaderChoice {
        Flyer* leader = nullptr;
        FormationSide side = FormationSide::None;
        Point3 rel;  ///< from this flyer to the leader
    };
    LeaderChoice chooseLeader(std::span<const Neighbour> near);
    /// Takes the wing `choice` names and steers for the spot behind it.
    void followLeader(const LeaderChoice& choice);
    /// Follows nobody and flies straight on.
    void leaveFormation();
    /// Within the angle of vision either side of the headings; `cone` is this flyer's.
    bool inView(const Point3& rel, float dist, const HorizontalCone& cone) const;
    /// A little faster than now, within the middle half of the speed limits.
    float cruisingSpeed() const;
    void flyStraightOn(float speed);
    /// Adds a line to the frame's record, when there is one.
    void drawLine(const Point3& from, const Point3& to, const Point3& colour) const;

    const FlightContext& context_;
    int index_;
    std::uint64_t serial_ = 0;
    Point3 position_;
    Point3 direction_{0.0f, 0.0f, 1.0f};
    float speed_ = 200.0f;
    float hHeading_ = 0.0f;
    float vHeading_ = 0.0f;
    float reqSpeed_ = 200.0f;
    float reqHHeading_ = 0.0f;
    float reqVHeading_ = 0.0f;
    PerfClock clock_;
    int wingPhase_ = 0;
    // headingTrig's, and the bits of the headings it was made for.
    mutable HeadingTrig trig_;
    mutable std::uint32_t trigH_ = 0;
    mutable std::uint32_t trigV_ = 0;
    mutable bool trigKnown_ = false;
    /// Simulation ticks at the last wing beat: the wings beat on every move that flies.
    std::int64_t beatTicks_ = 0;
    bool hasBeaten_ = false;
    std::int64_t nextRandomTurn_ = 0;
};

}  // namespace volarium
