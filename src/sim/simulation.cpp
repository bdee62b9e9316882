#include "sim/simulation.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "land/landscape.h"
#include "sim/flyer.h"
#include "sim/rule_choice.h"

namespace volarium {

namespace {

/// A whole-unit place across the world's width, -1199..1200, from a random number.
float acrossTheWorld(int random) {
    constexpr int kWidth = static_cast<int>(kWorldWidth);
    constexpr int kHalfWidth = static_cast<int>(kWorldHalfWidth);
    return static_cast<float>(random % kWidth + 1 - kHalfWidth);
}

}  // namespace

Simulation::Simulation(const TickSource& ticks)
    : clock_(ticks),
      frameRate_(ticks),
      seedSource_([] { return static_cast<std::uint32_t>(std::time(nullptr)); }) {}

Simulation::~Simulation() {
    // The flyers go while the landscape and the rest of their context remain.
    removeFlyers(flyerCount());
}

void Simulation::setShell(DocumentShell* shell) {
    shell_ = shell != nullptr ? shell : &headlessShell_;
}

void Simulation::reportError(const std::string& message) const {
    if (errorHandler_) {
        errorHandler_(message);
    }
}

Flyer& Simulation::appendFlyer() {
    Flyer& f = flock_.append(std::make_unique<Flyer>(flight_, flyerCount()));
    if (!f.hasClock()) {
        reportError("QueryPerformanceFrequency failed");
    }
    return f;
}

void Simulation::addFlyers(int n) {
    for (int k = 0; k < n; ++k) {
        Flyer& f = appendFlyer();
        f.setDirection({0.0f, 0.0f, -1.0f});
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

void Simulation::showFlyerCount() {
    shell_->showFlyerCount(flyerCount());
}

void Simulation::afterFlockShrink() {
    shell_->showFlyerCount(flyerCount());
    shell_->afterFlockShrink(flyerCount());
}

void Simulation::setUpScene() {
    if (setUp_) {
        return;
    }
    const std::uint32_t seed = seedSource_();
    random_.seed(seed);
    hunt_.seed(seed);
    addFlyers(targetCount_);
    showFlyerCount();  // the first flock may be any size the options asked for
    landscape_ = std::make_unique<Landscape>(random_, clock_, seedSource_());
    ground_.set(landscape_.get());
    setUp_ = true;
}

void Simulation::stepFlock() {
    if (!shell_->renderThreadDone()) {
        return;
    }
    removeCaughtFlyers();  // a hand-made flock, never set up, may be hunted too
    if (!setUp_) {
        return;
    }
    if (flyerCount() < targetCount_ && !frameRate_.lowFrameRate()) {
        addFlyers(1);
        showFlyerCount();
    }
    const bool cut = frameRate_.lowFrameRate() && flyerCount() > 1 &&
                     clock_.milliseconds() > kCutGraceMilliseconds;
    if (cut) {
        targetCount_ = static_cast<int>(flyerCount() * kShareKeptByACut);
        frameRate_.clearLowFrameRate();
    }
    if (flyerCount() > targetCount_) {
        removeFlyers(flyerCount() - targetCount_);
        afterFlockShrink();
    }
    if (cut) {
        shell_->flockCutForSlowFrames(flyerCount(), frameRate_.framesPerSecond());
    }
}

void Simulation::removeCaughtFlyers() {
    const std::vector<std::uint64_t> caught = hunt_.takeCaught();
    for (const std::uint64_t serial : caught) {
        const int index = flock_.indexOfSerial(serial);
        if (index < 0) {
            continue;  // already gone: taken off the end
        }
        flock_.remove(index);
        hunt_.afterFlyerRemoved(index);
        targetCount_ = std::max(0, targetCount_ - 1);
        shell_->afterFlyerRemoved(index);
    }
    if (!caught.empty()) {
        showFlyerCount();
    }
}

void Simulation::advanceFrame(FrameRecord* record) {
    FrameRecord* const betweenFrames = record_;
    record_ = record;
    if (record != nullptr) {
        record->begin(true);
    }
    // The landscape first (its build and its sea), then the flock, which meets the ground as this
    // frame left it.
    if (landscape_) {
        landscape_->step();
        if (record != nullptr && landscape_->isBuilt()) {
            record->landscape = landscape_.get();
        }
    }
    // The predators see the flock where the last frame left it, and each flyer then sees them
    // where they are now.
    if (clock_.frequencyKnown()) {
        const double now = static_cast<double>(clock_.simulationTicksNow()) /
                           static_cast<double>(clock_.frequency());
        hunt_.beginFrame(now, now - lastHuntSeconds_);
        lastHuntSeconds_ = now;
        if (record != nullptr) {
            record->seconds = now;
        }
    }
    if (record != nullptr) {
        recordHunt(*record);
    }
    // Each flyer's entry follows it as soon as it has moved.
    flock_.beginStep();
    for (int i = 0; i < flyerCount(); ++i) {
        Flyer& f = flyer(i);
        const FrameRule rule = chooseFrameRule(switches_, random_);
        if (record != nullptr) {
            FlyerPose& pose = record->flyers.emplace_back(f.pose());
            pose.firstLine = static_cast<int>(record->lines.size());
            f.step(rule);
            pose.lineCount = static_cast<int>(record->lines.size()) - pose.firstLine;
            recordHuntOn(pose, i);
        } else {
            f.step(rule);
        }
        flock_.refile(i);
    }
    flock_.endStep();
    record_ = betweenFrames;
}

void Simulation::recordHunt(FrameRecord& record) const {
    for (int k = 0; k < hunt_.predatorCount(); ++k) {
        const Predator& p = hunt_.predator(k);
        PredatorPose& pose = record.predators.emplace_back();
        pose.position = p.position;
        pose.direction = p.velocity();
        // An attack on a flyer that has left ends at the predator's next step.
        pose.attacking = p.phase == Predator::Phase::Attack && p.target >= 0 &&
                         p.target < flyerCount() && flyer(p.target).serial() == p.targetSerial;
        if (pose.attacking) {
            pose.target = flyer(p.target).position();
        }
    }
    for (const HuntEvent& event : hunt_.frameEvents()) {
        if (event.kind == HuntEventKind::Catch && event.flyer >= 0 && event.flyer < flyerCount()) {
            record.catches.push_back(flyer(event.flyer).position());
        }
    }
}

void Simulation::recordStill(FrameRecord& record) const {
    record.renderPass = true;
    record.landscape = landscape_ && landscape_->isBuilt() ? landscape_.get() : nullptr;
    record.predators.clear();
    record.catches.clear();
    recordHunt(record);
    // The frame recorded each flyer where its step began, in index order, and nothing has
    // joined or left the flock since; a flyer it did not record keeps no line.
    const std::size_t count = static_cast<std::size_t>(flyerCount());
    const std::size_t recorded = std::min(record.flyers.size(), count);
    record.flyers.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        FlyerPose& pose = record.flyers[i];
        const FlyerPose now = flyer(static_cast<int>(i)).pose();
        if (i < recorded && pose.serial == now.serial) {
            // Each line keeps its place beside the flyer that drew it.
            const Point3 moved = now.position - pose.position;
            for (int k = 0; k < pose.lineCount; ++k) {
                RecordedLine& line = record.lines[static_cast<std::size_t>(pose.firstLine + k)];
                line.from = line.from + moved;
                line.to = line.to + moved;
            }
            pose.position = now.position;
            pose.direction = now.direction;
            pose.wingRoll = now.wingRoll;
        } else {
            pose = now;
        }
        recordHuntOn(pose, static_cast<int>(i));
    }
}

void Simulation::recordHuntOn(FlyerPose& pose, int index) const {
    // The wind where the pose stands (the hunt's clock stands still through a frame), and the
    // fright as the flyer's step left it.
    pose.wind = hunt_.windBlows() ? hunt_.windAt(pose.position) : Point3{};
    pose.alarmed = hunt_.alarmed(index);
}

void Simulation::pickPass(FrameRecord& record) {
    record.begin(false);
    for (int i = 0; i < flyerCount(); ++i) {
        static_cast<void>(chooseFrameRule(switches_, random_));
        record.flyers.push_back(flyer(i).pose());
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
