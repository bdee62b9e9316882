#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/flight_math.h"
#include "base/point3.h"
#include "base/random.h"
#include "sim/flyer.h"
#include "sim/gust.h"
#include "sim/hunt_settings.h"

namespace volarium {

class Flock;
class FlockGround;
struct FlyerAttributes;

/// What happens in a hunt, each timed in simulated seconds.
enum class HuntEventKind { AttackStart, AttackEnd, Lock, Catch, AlarmOnset, GustStart, GustEnd };

/// The event's word in the events file: "attack-start", ...
std::string_view wordFor(HuntEventKind kind);

struct HuntEvent {
    double time = 0.0;  ///< simulated seconds
    HuntEventKind kind = HuntEventKind::AttackStart;
    int predator = -1;  ///< its index, or -1
    int flyer = -1;     ///< the flyer's index, or -1
    int gust = -1;      ///< the gust's index, or -1
    bool operator==(const HuntEvent&) const = default;
};

/// A hunter of the flock: flies like a flyer, faster and with a limited turn, and hunts in a
/// cycle of cruise, attack, rest and climb.
struct Predator {
    enum class Phase { Cruise, Attack, Rest, Climb };

    Point3 position;
    float speed = 0.0f;
    float hHeading = 0.0f;  ///< degrees, as a flyer's
    float vHeading = 0.0f;
    Phase phase = Phase::Cruise;
    double phaseStart = 0.0;  ///< simulated seconds
    double cruiseFor = 0.0;   ///< seconds this cruise lasts
    int target = -1;          ///< the flyer attacked, while attacking
    std::uint64_t targetSerial = 0;
    float closest = std::numeric_limits<float>::infinity();  ///< this attack's nearest approach
    Headings lineOfSight;  ///< to the target at the last frame, for proportional navigation

    Point3 velocity() const;
};

/// The predators, the gusts and the flock's fright: stepped once a frame before the flyers,
/// which then react each in its own step, as to Separation. Draws from a random stream of its
/// own, and does nothing at all while it has neither predators nor gusts, so a flock without them
/// flies as it always has, to the bit.
class Hunt {
public:
    /// The largest number of predators.
    static constexpr int kMaxPredators = 16;

    /// `attributes`, `flock` and `ground` must outlive the hunt.
    Hunt(const FlyerAttributes& attributes, Flock& flock, const FlockGround& ground);

    HuntSettings& settings() { return settings_; }
    const HuntSettings& settings() const { return settings_; }
    /// Seeds the predators' own stream from the run's seed.
    void seed(std::uint32_t seed);

    // The predators.
    int predatorCount() const { return static_cast<int>(predators_.size()); }
    /// Predator `i`, which stays at its address until it is removed (the camera follows it).
    const Predator& predator(int i) const { return predators_[static_cast<std::size_t>(i)]; }
    /// Adds a predator at a random place, cruising; none beyond kMaxPredators.
    void addPredator();
    /// Adds a predator at `at`, heading `heading` degrees, cruising.
    void addPredator(const Point3& at, float heading);
    /// Takes the last predator away; its attack, if any, ends.
    void removePredator();
    /// `count` predators come at `seconds` of simulated time, or at the next frame when that
    /// has passed.
    void releasePredators(int count, double seconds);
    /// The flyer picked in the window, which a predator choosing Picked attacks; -1 for none.
    void setPickedFlyer(int index) { pickedFlyer_ = index; }
    int pickedFlyer() const { return pickedFlyer_; }

    /// The serials of the flyers caught since the last call, when the settings remove them: the
    /// flock takes them out between frames.
    std::vector<std::uint64_t> takeCaught() { return std::exchange(caught_, {}); }
    /// After flyer `index` left the flock, the later ones each one index down: the frights,
    /// the targets and the picked flyer follow them.
    void afterFlyerRemoved(int index);

    // The gusts.
    const std::vector<Gust>& gusts() const { return gusts_; }
    void addGust(const Gust& gust);

    /// True when the run has had predators or gusts: the statistics then measure them.
    bool present() const { return present_; }
    /// True when the flyers must look out for predators this frame.
    bool hunting() const { return !predators_.empty(); }
    /// True when a gust blows this frame.
    bool windBlows() const { return windBlows_; }

    /// The frame's step, before the flyers': gusts begin and end, predators are released, each
    /// predator's cycle moves on, it steers and it flies `dt` seconds to `now`.
    void beginFrame(double now, double dt);
    /// A flyer's answer to the predators, in its own step after Separation: it sees a predator,
    /// or hears the alarm of a neighbour, and flees as the settings say; it calms down after the
    /// relaxation time. `near` holds its neighbours within the flocking radius at least.
    void reactPrey(Flyer& flyer, std::span<const Flyer::Neighbour> near);
    /// The drift at `p` of the gusts blowing this frame, world units per second.
    Point3 windAt(const Point3& p) const;

    /// The events of the last frame, in the order they happened.
    std::span<const HuntEvent> frameEvents() const { return events_; }
    int attacks() const { return attacks_; }
    int catches() const { return catches_; }
    /// Flyers alarmed now.
    int reacting() const;
    /// Whether flyer `index` is alarmed now.
    bool alarmed(int index) const;
    /// The nearest approach of every attack that has ended, world units.
    const std::vector<float>& closestApproaches() const { return closestApproaches_; }
    /// The distance from predator `i` to its nearest flyer; infinity with no flyer.
    float nearestFlyerDistance(int i) const;
    /// The speed of the gusts blowing this frame, all together, world units per second.
    float windSpeed() const { return windDrift().length(); }
    /// The drift of the gusts blowing this frame, all together, world units per second.
    Point3 windDrift() const;
    /// The gusts that have begun to blow since the start (GustStart events).
    int gustsStarted() const { return gustsStarted_; }

private:
    /// A flyer's fright: whether it is alarmed, since when, how it flees.
    struct Fright {
        std::uint64_t serial = 0;  ///< the flyer it belongs to
        bool alarmed = false;
        double since = 0.0;      ///< alarmed since
        double lastScare = 0.0;  ///< the last time it saw a predator or heard an alarm
        Headings flee;           ///< away from the predator
        int predator = -1;
    };

    void stepGusts(double now);
    /// How long a predator's next cruise lasts, drawn from the stream.
    double cruiseTime();
    void stepPredator(int i, double now, double dt);
    void startAttack(int i, double now);
    void endAttack(int i, double now);
    int chooseTarget(const Predator& p) const;
    /// Where predator `p` would turn, before the turn limit; sets how fast it flies.
    Headings wantedHeadings(Predator& p) const;
    Fright& frightOf(const Flyer& flyer);
    bool wrapsVertically() const;
    void record(HuntEventKind kind, int predator, int flyer, int gust = -1);

    const FlyerAttributes& attributes_;
    Flock& flock_;
    const FlockGround& ground_;
    HuntSettings settings_;
    Random random_;
    std::vector<Predator> predators_;
    std::vector<Gust> gusts_;
    std::vector<bool> gustBlowing_;
    std::vector<Fright> frights_;  ///< by flyer index
    std::vector<HuntEvent> events_;
    std::vector<float> closestApproaches_;
    std::vector<std::uint64_t> caught_;  ///< serials, while the settings remove the caught
    int pendingPredators_ = 0;
    double releaseAt_ = 0.0;
    int pickedFlyer_ = -1;
    int attacks_ = 0;
    int catches_ = 0;
    int gustsStarted_ = 0;
    double now_ = 0.0;
    bool present_ = false;
    bool windBlows_ = false;
};

}  // namespace volarium
