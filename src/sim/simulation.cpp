#include "sim/simulation.h"

#include <cmath>
#include <ctime>

#include "land/landscape.h"
#include "sim/flyer.h"

namespace volarium {

namespace {

/// A whole-unit place across the world's width, -1199..1200, from a random number.
float acrossTheWorld(int random) {
    constexpr int kWidth = static_cast<int>(kWorldWidth);
    constexpr int kHalfWidth = static_cast<int>(kWorldHalfWidth);
    return static_cast<float>(random % kWidth + 1 - kHalfWidth);
}

}  // namespace

Simulation::Simulation(const TickSource& ticks, SceneRenderer& renderer)
    : clock_(ticks),
      frameRate_(ticks),
      look_{renderer, DrawMode::Gouraud, &headlessShell_, nullptr},
      seedSource_([] { return static_cast<std::uint32_t>(std::time(nullptr)); }) {}

Simulation::~Simulation() {
    // The flyers go while the landscape, the renderer and the rest of their context remain.
    removeFlyers(flyerCount());
}

void Simulation::setShell(DocumentShell* shell) {
    shell_ = shell != nullptr ? shell : &headlessShell_;
    look_.shell = shell_;
}

void Simulation::reportError(const std::string& message) const {
    if (errorHandler_) {
        errorHandler_(message);
    }
}

Flyer& Simulation::appendFlyer() {
    Flyer& f =
        flock_.append(std::make_unique<Flyer>(flight_, look_.drawMode, meshType_, flyerCount()));
    if (!f.hasClock()) {
        reportError("QueryPerformanceFrequency failed");
    }
    return f;
}

void Simulation::addFlyers(int n) {
    for (int k = 0; k < n; ++k) {
        Flyer& f = appendFlyer();
        f.setColour(flyerColour_.x, flyerColour_.y, flyerColour_.z);
        f.setDirection({0.0f, 0.0f, -1.0f}, 0.0f);
        const int a = random_.next(), b = random_.next(), c = random_.next();
        const int d = random_.next(), e = random_.next(), g = random_.next();
        const float x = acrossTheWorld(a);
        const float y = static_cast<float>(b % 10 - 4);
        const float z = acrossTheWorld(c);
        // With limits less than a unit apart the draw has no range: start at the minimum.
        const double range =
            std::floor(static_cast<double>(attributes_.maximumSpeed) - attributes_.minimumSpeed);
        const double speed = range >= 1.0
                                 ? std::trunc(std::fmod(d, range) + 1.0 + attributes_.minimumSpeed)
                                 : attributes_.minimumSpeed;
        f.setPosition(x, y, z);
        f.setMotion(static_cast<float>(speed), static_cast<float>(e % 360 - 179),
                    static_cast<float>(g % 10 - 4));
    }
}

void Simulation::removeFlyers(int n) {
    for (int k = 0; k < n && flyerCount() > 0; ++k) {
        removeLastFlyer();
    }
}

void Simulation::setFlyerSize(float size) {
    for (int i = 0; i < flyerCount(); ++i) {
        flyer(i).setSize(size);
    }
}

void Simulation::refreshFlyerSizes() {
    shell_->showFlyerCount(flyerCount());
    setFlyerSize(static_cast<float>(shell_->meshSize()));
}

void Simulation::afterFlockShrink() {
    shell_->showFlyerCount(flyerCount());
    shell_->afterFlockShrink(flyerCount());
}

void Simulation::setUpScene() {
    if (setUp_) {
        return;
    }
    random_.seed(seedSource_());
    addFlyers(targetCount_);
    nextMeshRebuild_ = flyerCount();
    refreshFlyerSizes();  // the first flock may be any size the options asked for
    landscape_ = std::make_unique<Landscape>(random_, clock_, seedSource_());
    ground_.set(landscape_.get());
    setUp_ = true;
}

void Simulation::stepFlock() {
    if (!setUp_ || !shell_->renderThreadDone()) {
        return;
    }
    if (nextMeshRebuild_ < flyerCount()) {
        Flyer& f = flyer(nextMeshRebuild_);
        f.rebuildMesh(look_.drawMode, meshType_);
        f.setSize(static_cast<float>(shell_->meshSize()));
        ++nextMeshRebuild_;
    }
    if (flyerCount() < targetCount_ && !frameRate_.lowFrameRate()) {
        addFlyers(1);
        refreshFlyerSizes();
    }
    if (frameRate_.lowFrameRate() && flyerCount() > 1 &&
        clock_.milliseconds() > kCutGraceMilliseconds) {
        targetCount_ = static_cast<int>(flyerCount() * kShareKeptByACut);
        frameRate_.clearLowFrameRate();
    }
    if (flyerCount() > targetCount_) {
        removeFlyers(flyerCount() - targetCount_);
        afterFlockShrink();
    }
}

void Simulation::drawScene() {
    SceneRenderer& renderer = look_.renderer;
    // Only a render pass moves the world: the landscape first (its build and its sea), then the
    // flock, which meets the ground as this frame left it.
    const bool stepping = renderer.isRenderPass();
    if (stepping && landscape_) {
        landscape_->step();
        landscape_->draw(renderer);
    }
    const int hovered = shell_->hoveredFlyer();
    const bool highlight = hovered >= 0 && hovered < flyerCount();
    if (highlight) {
        flyer(hovered).setColour(kHighlightColour.x, kHighlightColour.y, kHighlightColour.z);
    }
    // Each flyer's entry follows it as soon as it has moved.
    if (stepping) {
        flock_.beginStep();
    }
    for (int i = 0; i < flyerCount(); ++i) {
        renderer.loadName(i);
        flyer(i).frameStep();
        if (stepping) {
            flock_.refile(i);
        }
    }
    flock_.endStep();
    if (highlight) {
        flyer(hovered).setColour(flyerColour_.x, flyerColour_.y, flyerColour_.z);
    }
}

void Simulation::selectNamedColour(int choice) {
    flyerColour_ = kNamedColours[choice];
    recolourFlyers();
}

void Simulation::recolourFlyers() {
    for (int i = 0; i < flyerCount(); ++i) {
        flyer(i).setColour(flyerColour_.x, flyerColour_.y, flyerColour_.z);
    }
}

void Simulation::rebuildAllMeshes() {
    for (int i = 0; i < flyerCount(); ++i) {
        flyer(i).rebuildMesh(look_.drawMode, meshType_);
    }
}

void Simulation::releaseGraphics() {
    if (landscape_) {
        landscape_->releaseDisplayList();
    }
    for (int i = 0; i < flyerCount(); ++i) {
        flyer(i).releaseMesh();
    }
}

void Simulation::toggleRunning() {
    clock_.toggleRunning();
    if (!clock_.stopped()) {
        frameRate_.restartWindow();
    }
}

void Simulation::refreshFrameRate() {
    frameRate_.refreshFrameRate();
    shell_->showFrameRate(frameRate_.framesPerSecond());
}

void Simulation::endFrame(FrameRateUpkeep upkeep) {
    if (upkeep != FrameRateUpkeep::None) {
        frameRate_.countFrame();
    }
    clock_.updateSimulationClock();
    if (upkeep == FrameRateUpkeep::CountAndClose) {
        refreshFrameRateIfDue();
    }
}

void Simulation::refreshFrameRateIfDue() {
    if (frameRate_.closeWindowIfDue()) {
        shell_->showFrameRate(frameRate_.framesPerSecond());
    }
}

}  // namespace volarium
