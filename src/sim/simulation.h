#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/point3.h"
#include "base/random.h"
#include "base/simulation_clock.h"
#include "sim/document_shell.h"
#include "sim/flight_context.h"
#include "sim/flock.h"
#include "sim/flock_ground.h"
#include "sim/flyer.h"
#include "sim/flyer_attributes.h"
#include "sim/frame_rate_meter.h"
#include "sim/frame_record.h"
#include "sim/hunt.h"

namespace volarium {

class Ground;
class Landscape;

/// What the end of a frame does about the frame rate.
enum class FrameRateUpkeep {
    None,           ///< a run on simulated time: it has no frame rate, so slow frames never cut
    Count,          ///< count the frame; the frame loop closes the windows
    CountAndClose,  ///< count it, and close the window once it has lasted a second
};

/// The simulation side of the document: the flock and its per-idle and per-frame steps, the
/// landscape, the settings the flyers read, the clocks and the random generator. Free of any
/// windowing or graphics library: a frame advances the world by itself and, when asked, leaves
/// what there is to draw in a FrameRecord; it asks the window for the rest through
/// DocumentShell. The flyers see only the FlightContext it hands them.
class Simulation {
public:
    using ErrorHandler = std::function<void(const std::string& message)>;
    using SeedSource = std::function<std::uint32_t()>;

    /// The largest flock the simulation flies: the most a configuration file's
    /// four-digit count can hold.
    static constexpr int kMaxHeadlessFlyers = 9999;
    /// `ticks` must outlive the simulation.
    explicit Simulation(const TickSource& ticks);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Settings the flyers read.
    FlyerAttributes& attributes() { return attributes_; }
    const FlyerAttributes& attributes() const { return attributes_; }
    BehaviourSwitches& switches() { return switches_; }
    const BehaviourSwitches& switches() const { return switches_; }

    Random& random() { return random_; }
    const Random& random() const { return random_; }
    SimulationClock& clock() { return clock_; }
    const SimulationClock& clock() const { return clock_; }
    FrameRateMeter& frameRate() { return frameRate_; }
    const FrameRateMeter& frameRate() const { return frameRate_; }

    /// The window around the document; none means the headless defaults. Must outlive use.
    void setShell(DocumentShell* shell);
    /// Where the scene set-up takes its random seed (the time in seconds by default).
    void setSeedSource(SeedSource source) { seedSource_ = std::move(source); }
    /// Where platform failures are reported (a message box in the desktop program).
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    void reportError(const std::string& message) const;

    /// The landscape, made by the scene set-up; none before it.
    Landscape* landscape() { return landscape_.get(); }
    const Landscape* landscape() const { return landscape_.get(); }
    /// Puts a ground of the caller's under the flock in place of the landscape (for tests).
    void setGround(const Ground* ground) { ground_.set(ground); }
    /// The ground under the flock: the landscape once built.
    const FlockGround& ground() const { return ground_; }
    bool isLandscapeBuilt() const { return ground_.isBuilt(); }

    /// The predators and the gusts, and how the flock answers them.
    Hunt& hunt() { return hunt_; }
    const Hunt& hunt() const { return hunt_; }

    // The flock. It changes between frames: at its end, and where a caught flyer leaves it.
    Flock& flock() { return flock_; }
    const Flock& flock() const { return flock_; }
    int flyerCount() const { return flock_.count(); }
    Flyer& flyer(int index) { return flock_.flyer(index); }
    const Flyer& flyer(int index) const { return flock_.flyer(index); }
    /// The count the per-idle step grows or shrinks the flock towards, 0..9999.
    int targetCount() const { return targetCount_; }
    void setTargetCount(int count) { targetCount_ = count; }
    /// Makes a flyer at the end of the list.
    Flyer& appendFlyer();
    /// Takes the last flyer off the list, then destroys it (freeing its V-formation slot).
    void removeLastFlyer() { flock_.removeLast(); }
    /// Appends n flyers at random places, headings and speeds.
    void addFlyers(int n);
    void removeFlyers(int n);
    /// Shows the flock's count on the panel's read-out.
    void showFlyerCount();
    void afterFlockShrink();

    /// First-paint set-up: seed, the first flock, the landscape. Runs once.
    void setUpScene();
    bool isSetUp() const { return setUp_; }

    /// One idle pass, the same in every loop (the window's, a run without one, a benchmark's):
    /// the per-idle step, the frame `frame` runs (advanceFrame, and the window's drawing of its
    /// record), then the frame's end.
    template <typename Frame>
    void idlePass(Frame&& frame, FrameRateUpkeep upkeep) {
        stepFlock();
        frame();
        endFrame(upkeep);
    }
    /// The per-idle step: the caught flyers taken out (when the hunt's settings say), one new
    /// flyer, the cut when frames are slow, then the removal of surplus flyers. Waits while a
    /// render thread draws.
    void stepFlock();
    /// One frame of the world: the landscape's step (its build, its sea), the hunt's (gusts,
    /// predators), then each flyer in
    /// index order: its frame's rule drawn at random, its pose recorded, then its step (its
    /// rules, then its move), after which the neighbour grid files it where it now is. With a
    /// `record`, it is begun afresh and left holding what there is to draw, in that order.
    void advanceFrame(FrameRecord* record = nullptr);
    /// Where the flyers' rules draw their lines outside a frame (a rule called by hand, as the
    /// tests call them); none by default. A frame draws into its own record, then puts this back.
    void setLineRecord(FrameRecord* record) { record_ = record; }
    /// The flock as the last frame left it, for a still picture: `record`, that frame's (or
    /// begun empty when none was flown), with each flyer where it now stands, the lines its step
    /// drew carried along with it, and the landscape and the hunt as they stand. Draws no
    /// random number and changes nothing, so the flock flies on as it would have.
    void recordStill(FrameRecord& record) const;
    /// A picking pass between frames: each flyer's rule drawn at random, as a frame draws it (so
    /// the random sequence does not depend on whether the mouse moved), and its pose recorded;
    /// nobody moves and the landscape does not step.
    void pickPass(FrameRecord& record);
    /// The end of every frame: counted as `upkeep` says, the simulation clock brought up to the
    /// tick source, and the frame-rate window closed when `upkeep` says and it is due.
    void endFrame(FrameRateUpkeep upkeep);

    /// Start/Stop. Running again opens a fresh frame-rate window, so the stop is not measured.
    void toggleRunning();

    /// Closes the frame-rate window and shows its count.
    void refreshFrameRate();
    /// The same, once the window has lasted a second: what every frame loop does per frame.
    void refreshFrameRateIfDue();

private:
    /// Takes out the flyers the hunt caught, each leaving the flock's target count too.
    void removeCaughtFlyers();
    /// What a watcher sees of the hunt after its step: the predators, each attacker's target,
    /// and the catches made.
    void recordHunt(FrameRecord& record) const;
    /// What a watcher sees of the hunt on flyer `index`, recorded at `pose`: its fright and wind.
    void recordHuntOn(FlyerPose& pose, int index) const;

    /// Slow frames cut the flock only after this long from the start, while it settles.
    static constexpr std::int64_t kCutGraceMilliseconds = 5000;
    /// The share of the flock a cut for slow frames keeps.
    static constexpr double kShareKeptByACut = 0.75;

    FlyerAttributes attributes_;
    BehaviourSwitches switches_;
    Random random_;
    SimulationClock clock_;
    FrameRateMeter frameRate_;
    DocumentShell headlessShell_;
    DocumentShell* shell_ = &headlessShell_;
    FrameRecord* record_ = nullptr;  ///< where the rules draw their lines now, if anywhere
    SeedSource seedSource_;
    ErrorHandler errorHandler_;
    std::unique_ptr<Landscape> landscape_;
    FlockGround ground_;
    // Last, and emptied first: the flyers fly in this view of everything above.
    Flock flock_{attributes_, switches_, ground_};
    Hunt hunt_{attributes_, flock_, ground_};
    const FlightContext flight_{attributes_, switches_, random_, clock_,
                                ground_,     record_,   flock_,  hunt_};
    int targetCount_ = 20;
    double lastHuntSeconds_ = 0.0;  ///< the simulation time of the hunt's last frame
    bool setUp_ = false;
};

/// Holds the simulation still for its lifetime, while no frame is drawn (a dialog that must not
/// let the flock fly behind it, a change of display mode). A clock that was running runs again
/// afterwards, one that was stopped stays stopped; either way the frame-rate window starts
/// afresh, so the time without frames never reads as a slow machine and never cuts the flock.
class SimulationPause {
public:
    explicit SimulationPause(Simulation& doc) : doc_(&doc), wasRunning_(!doc.clock().stopped()) {
        doc.clock().pauseIfRunning();
    }
    ~SimulationPause() {
        if (wasRunning_) {
            doc_->clock().resumeIfStopped();
        }
        doc_->frameRate().restartWindow();
    }
    SimulationPause(const SimulationPause&) = delete;
    SimulationPause& operator=(const SimulationPause&) = delete;

private:
    Simulation* doc_;
    bool wasRunning_;
};

}  // namespace volarium
