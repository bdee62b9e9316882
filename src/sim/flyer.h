#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/flight_math.h"
#include "base/perf_clock.h"
#include "base/scene_object.h"
#include "sim/number_label.h"
#include "sim/rule_choice.h"

namespace volarium {

struct FlightContext;

/// Size in world units of each shape's mesh at scale 1.
float meshBaseSizeOf(MeshType type);

/// One boid: a drawn object with a current and a requested speed and headings. The rules write
/// only the requests; `steer` approaches them and `move` flies on by the real time elapsed.
class Flyer : public SceneObject {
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

    /// Builds its mesh through the context's renderer; `context` must outlive the flyer.
    Flyer(const FlightContext& context, DrawMode drawMode, MeshType meshType, int index);
    /// Frees its wings, lists and label; the flock frees its wing at a leader.
    ~Flyer() override;

    int index() const { return index_; }
    /// False when its clock could not read the tick frequency: it then never moves.
    bool hasClock() const { return clock_.frequency() > 0; }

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

    /// The shape of the last mesh build (a staggered rebuild may not have reached it yet).
    MeshType meshType() const { return meshType_; }
    float size() const { return size_; }
    float meshBaseSize() const { return meshBaseSize_; }
    /// Displayed size in world units; rescales the body and both wings.
    void setSize(float s);
    /// Colours the body and both wings; alpha and the label stay.
    void setColour(float r, float g, float b);

    const SceneObject* firstWing() const { return firstWing_.get(); }
    const SceneObject* secondWing() const { return secondWing_.get(); }
    NumberLabel* label() { return label_.get(); }
    const NumberLabel* label() const { return label_.get(); }

    /// Replaces the body list, wings and label for the given drawing mode and shape.
    void rebuildMesh(DrawMode drawMode, MeshType meshType);
    /// Frees the wings, the body list and the label (before the drawing context goes away).
    void releaseMesh();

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

    /// The flyer's frame inside the scene draw: the frame's rule drawn at random, the flyer
    /// drawn, then in a render pass stepped.
    void frameStep();
    /// Draws the flyer and its wings, and in a render pass its number label.
    void draw() const;
    /// The flyer's step: the frame's rule, Separation and land avoidance, then its move.
    void step(FrameRule rule);

    /// The longest step, seconds, that is applied: a longer one leaves the flyer where it was.
    static constexpr double kMaxStep = 0.3;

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
    /// True when the ground's bounds show that no probe of the look-ahead along `direction`,
    /// from `first` to the farthest, can meet the ground. Needs no side points.
    bool lookAheadIsClear(float first, const ProbeDirection& direction) const;
    Point3 pointAhead(float d, const ProbeDirection& direction) const;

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
    void beatWings();

    const FlightContext& context_;
    MeshType meshType_ = MeshType::SmallBird;
    float meshBaseSize_ = 1.0f;
    float size_ = 1.0f;
    std::unique_ptr<SceneObject> firstWing_;   ///< the +x wing of the animated bird
    std::unique_ptr<SceneObject> secondWing_;  ///< the -x wing
    std::unique_ptr<NumberLabel> label_;
    int index_;
    float speed_ = 200.0f;
    float hHeading_ = 0.0f;
    float vHeading_ = 0.0f;
    float reqSpeed_ = 200.0f;
    float reqHHeading_ = 0.0f;
    float reqVHeading_ = 0.0f;
    PerfClock clock_;
    int wingPhase_ = 0;
    std::int64_t nextRandomTurn_ = 0;
};

}  // namespace volarium
