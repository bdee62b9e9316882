#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/point3.h"
#include "base/random.h"
#include "base/scene_renderer.h"
#include "base/simulation_clock.h"
#include "sim/document_shell.h"
#include "sim/flight_context.h"
#include "sim/flock.h"
#include "sim/flock_ground.h"
#include "sim/flyer.h"
#include "sim/flyer_attributes.h"
#include "sim/frame_rate_meter.h"

namespace volarium {

class Ground;
class Landscape;
class SceneObject;

/// What the end of a frame does about the frame rate.
enum class FrameRateUpkeep {
    None,           ///< a run on simulated time: it has no frame rate, so slow frames never cut
    Count,          ///< count the frame; the frame loop closes the windows
    CountAndClose,  ///< count it, and close the window once it has lasted a second
};

/// The simulation side of the document: the flock and its per-idle and per-frame steps, the
/// landscape, the settings the flyers read, the clocks and the random generator. Free of any
/// windowing or graphics library: it draws through SceneRenderer and asks the window for the
/// rest through DocumentShell. The flyers see only the FlightContext it hands them.
class Simulation {
public:
    using ErrorHandler = std::function<void(const std::string& message)>;
    using SeedSource = std::function<std::uint32_t()>;

    /// The largest flock the window flies.
    static constexpr int kMaxFlyers = 200;
    /// The largest flock a run without a window flies: the most a configuration file's
    /// four-digit count can hold.
    static constexpr int kMaxHeadlessFlyers = 9999;
    /// Colour laid over the hovered flyer for one frame.
    static constexpr Point3 kHighlightColour{1.0f, 0.61f, 0.29f};

    /// `ticks` and `renderer` must outlive the simulation.
    Simulation(const TickSource& ticks, SceneRenderer& renderer);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Settings the flyers read.
    FlyerAttributes& attributes() { return attributes_; }
    const FlyerAttributes& attributes() const { return attributes_; }
    BehaviourSwitches& switches() { return switches_; }
    const BehaviourSwitches& switches() const { return switches_; }
    DrawMode drawMode() const { return look_.drawMode; }
    void setDrawMode(DrawMode mode) { look_.drawMode = mode; }
    MeshType meshType() const { return meshType_; }
    void setMeshType(MeshType type) { meshType_ = type; }
    /// Colour given to new flyers, RGB 0..1.
    const Point3& flyerColour() const { return flyerColour_; }
    void setFlyerColour(const Point3& colour) { flyerColour_ = colour; }
    /// The named flyer colours: white, yellow, pink.
    static constexpr Point3 kNamedColours[] = {
        {0.86f, 0.86f, 0.86f}, {0.78f, 0.78f, 0.19f}, {0.78f, 0.19f, 0.78f}};
    /// Dresses the flock in named colour `choice`: 0 white, 1 yellow, 2 pink.
    void selectNamedColour(int choice);
    /// Gives every flyer the flyer colour, in list order.
    void recolourFlyers();

    Random& random() { return random_; }
    SimulationClock& clock() { return clock_; }
    const SimulationClock& clock() const { return clock_; }
    FrameRateMeter& frameRate() { return frameRate_; }
    const FrameRateMeter& frameRate() const { return frameRate_; }
    SceneRenderer& renderer() { return look_.renderer; }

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

    /// The camera that number labels face; may be none.
    void setCamera(const SceneObject* camera) { look_.camera = camera; }
    const SceneObject* camera() const { return look_.camera; }

    // The flock. It changes only at its end, so every flyer keeps its index.
    Flock& flock() { return flock_; }
    int flyerCount() const { return flock_.count(); }
    Flyer& flyer(int index) { return flock_.flyer(index); }
    const Flyer& flyer(int index) const { return flock_.flyer(index); }
    /// The count the per-idle step grows or shrinks the flock towards: 0..200 in the window,
    /// 0..9999 without one.
    int targetCount() const { return targetCount_; }
    void setTargetCount(int count) { targetCount_ = count; }
    /// Index of the next flyer whose mesh the per-idle step rebuilds.
    int nextMeshRebuild() const { return nextMeshRebuild_; }
    /// Starts the staggered rebuild of every flyer's mesh, one per idle pass.
    void restartMeshRebuild() { nextMeshRebuild_ = 0; }

    /// Makes a flyer with the current shape and drawing mode at the end of the list.
    Flyer& appendFlyer();
    /// Takes the last flyer off the list, then destroys it (freeing its V-formation slot).
    void removeLastFlyer() { flock_.removeLast(); }
    /// Appends n flyers at random places, headings and speeds, in the flyer colour.
    void addFlyers(int n);
    void removeFlyers(int n);
    /// The panel's count read-out, then every flyer to the slider's size.
    void refreshFlyerSizes();
    /// Every flyer to `size` world units.
    void setFlyerSize(float size);
    void afterFlockShrink();

    /// First-paint set-up: seed, the first flock, the landscape. Runs once.
    void setUpScene();
    bool isSetUp() const { return setUp_; }

    /// One idle pass, the same in every loop (the window's, a headless run's, a benchmark's):
    /// the per-idle step, the frame `drawFrame` draws (a scene draw, which steps the flock), then
    /// the frame's end.
    template <typename DrawFrame>
    void idlePass(DrawFrame&& drawFrame, FrameRateUpkeep upkeep) {
        stepFlock();
        drawFrame();
        endFrame(upkeep);
    }
    /// The per-idle step: one staggered rebuild, one new flyer, the cut when frames are slow,
    /// then the removal of surplus flyers. Waits while a render thread draws.
    void stepFlock();
    /// The scene draw: in render passes only, the landscape's step (its build, its sea) and its
    /// drawing; then each flyer's frame step in index order under its index: the flyer is drawn,
    /// then in a render pass stepped (its rules, then its move). Picking passes draw the flock
    /// without moving it.
    void drawScene();
    /// The end of every frame: counted as `upkeep` says, the simulation clock brought up to the
    /// tick source, and the frame-rate window closed when `upkeep` says and it is due.
    void endFrame(FrameRateUpkeep upkeep);
    /// Rebuilds every flyer's mesh at once (after a new drawing context).
    void rebuildAllMeshes();
    /// Frees every list of the landscape and the flock while the drawing context still exists.
    void releaseGraphics();

    /// Start/Stop. Running again opens a fresh frame-rate window, so the stop is not measured.
    void toggleRunning();

    /// Closes the frame-rate window and shows its count.
    void refreshFrameRate();
    /// The same, once the window has lasted a second: what every frame loop does per frame.
    void refreshFrameRateIfDue();

private:
    /// Slow frames cut the flock only after this long from the start, while it settles.
    static constexpr std::int64_t kCutGraceMilliseconds = 5000;
    /// The share of the flock a cut for slow frames keeps.
    static constexpr double kShareKeptByACut = 0.75;

    FlyerAttributes attributes_;
    BehaviourSwitches switches_;
    MeshType meshType_ = MeshType::SmallBird;
    Point3 flyerColour_ = kNamedColours[0];
    Random random_;
    SimulationClock clock_;
    FrameRateMeter frameRate_;
    DocumentShell headlessShell_;
    DocumentShell* shell_ = &headlessShell_;
    FlockLook look_;
    SeedSource seedSource_;
    ErrorHandler errorHandler_;
    std::unique_ptr<Landscape> landscape_;
    FlockGround ground_;
    // Last, and emptied first: the flyers fly in this view of everything above.
    Flock flock_{attributes_, switches_, ground_};
    const FlightContext flight_{attributes_, switches_, random_, clock_, ground_, look_, flock_};
    int targetCount_ = 20;
    int nextMeshRebuild_ = 0;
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
