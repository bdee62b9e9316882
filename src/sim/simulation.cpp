#include "sim/simulation.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "base/ground.h"
#include "base/height_bounds.h"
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
      renderer_(&renderer),
      seedSource_([] { return static_cast<std::uint32_t>(std::time(nullptr)); }) {}

Simulation::~Simulation() {
    while (!flyers_.empty()) {
        removeLastFlyer();
    }
}

void Simulation::setShell(DocumentShell* shell) {
    shell_ = shell != nullptr ? shell : &headlessShell_;
}

bool Simulation::isLandscapeBuilt() const {
    return ground_ != nullptr && ground_->isBuilt();
}

void Simulation::setGround(const Ground* ground) {
    ground_ = ground;
    heightBounds_ = ground != nullptr ? ground->heightBounds() : nullptr;
}

bool Simulation::isBelowGround(float x, float y, float z) const {
    if (heightBounds_ != nullptr && heightBounds_->clearlyAbove(x, y, z)) {
        return false;
    }
    return ground_ != nullptr && ground_->isBelowGround(x, y, z);
}

float Simulation::highestGroundPoint() const {
    return ground_ != nullptr ? ground_->highestPoint() : std::numeric_limits<float>::infinity();
}

void Simulation::reportError(const std::string& message) const {
    if (errorHandler_) {
        errorHandler_(message);
    }
}

Flyer& Simulation::appendFlyer() {
    flyers_.push_back(std::make_unique<Flyer>(this, drawMode_, meshType_, flyerCount()));
    return *flyers_.back();
}

void Simulation::removeLastFlyer() {
    // Off the list first, so that the dying flyer's slot release sees the list without it.
    std::unique_ptr<Flyer> last = std::move(flyers_.back());
    flyers_.pop_back();
    last.reset();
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
    for (int k = 0; k < n && !flyers_.empty(); ++k) {
        removeLastFlyer();
    }
}

void Simulation::setFlyerSize(float size) {
    for (auto& f : flyers_) {
        f->setSize(size);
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
    setGround(landscape_.get());
    setUp_ = true;
}

void Simulation::stepFlock() {
    if (!setUp_ || !shell_->renderThreadDone()) {
        return;
    }
    if (nextMeshRebuild_ < flyerCount()) {
        Flyer& f = flyer(nextMeshRebuild_);
        f.rebuildMesh(drawMode_, meshType_);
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
    if (renderer_->isRenderPass() && landscape_) {
        landscape_->draw(*renderer_);
    }
    const int hovered = shell_->hoveredFlyer();
    const bool highlight = hovered >= 0 && hovered < flyerCount();
    if (highlight) {
        flyer(hovered).setColour(kHighlightColour.x, kHighlightColour.y, kHighlightColour.z);
    }
    // Only a render pass moves the flock; each flyer's entry follows it as soon as it has moved.
    const bool stepping = renderer_->isRenderPass();
    if (stepping) {
        fileFlock();
        indexInStep_ = true;
    }
    for (int i = 0; i < flyerCount(); ++i) {
        renderer_->loadName(i);
        flyer(i).frameStep();
        if (stepping) {
            fileFlyer(i);
        }
    }
    indexInStep_ = false;
    if (highlight) {
        flyer(hovered).setColour(flyerColour_.x, flyerColour_.y, flyerColour_.z);
    }
}

float Simulation::neighbourReach() const {
    if (neighbourSearch_ == NeighbourSearch::WholeFlock) {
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

void Simulation::fileFlock() {
    // Cells half the widest reach: a query looks at three or four a side, and a crowded flock
    // offers far fewer candidates than cells as wide as the reach would.
    flockIndex_.rebuild(flyerCount(), neighbourReach() / 2.0f, !isLandscapeBuilt(),
                        [this](int i) { return flyer(i).position(); });
    flyerMotions_.resize(flyers_.size());
    for (int i = 0; i < flyerCount(); ++i) {
        flyerMotions_[static_cast<std::size_t>(i)] = flyer(i).motion();
    }
    neighbourScratch_.resize(flyerCount());
}

const FlockIndex& Simulation::flockIndex() {
    if (!indexInStep_) {
        fileFlock();
    }
    return flockIndex_;
}

void Simulation::selectNamedColour(int choice) {
    flyerColour_ = kNamedColours[choice];
    recolourFlyers();
}

void Simulation::recolourFlyers() {
    for (auto& f : flyers_) {
        f->setColour(flyerColour_.x, flyerColour_.y, flyerColour_.z);
    }
}

void Simulation::rebuildAllMeshes() {
    for (auto& f : flyers_) {
        f->rebuildMesh(drawMode_, meshType_);
    }
}

void Simulation::releaseGraphics() {
    if (landscape_) {
        landscape_->releaseDisplayList();
    }
    for (auto& f : flyers_) {
        f->releaseMesh();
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
