#include "web/page_front.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "config/config_file.h"
#include "config/flock_capture.h"
#include "sim/hunt.h"
#include "sim/simulation.h"
#include "sim/state_hash.h"

namespace volarium {

namespace {

/// The most rows of statistics kept for the page to take: an hour of simulated seconds.
constexpr std::size_t kKeptStatistics = 3600;

}  // namespace

PageFront::PageFront(std::string_view query, const char* selector)
    : request_(readPageQuery(query)) {
    if (!request_.error.empty()) {
        failure_ = request_.error;
        return;
    }
    if (request_.request == CommandRequest::Help) {
        text_ = commandLineHelp();
        return;
    }
    if (request_.request == CommandRequest::Version) {
        text_ = versionLine();
        return;
    }
    session_ = std::make_unique<FlockSession>(request_.options);
    if (const FileResult& ready = session_->ready(); !ready.ok) {
        failure_ = ready.error;
        return;
    }
    // With the seed the session took from the clock, so the page's command line flies this very
    // flock.
    settings_ = session_->current();
    settings_.seedGiven = true;
    if (settings_.framesGiven) {
        lastFrame_ = settings_.frames;
    }

    const RunOptions& o = request_.options;
    view_ =
        PageView::create(selector, session_->doc(), session_->flight().ticks, o.camera, failure_);
    if (!view_) {
        return;
    }
    view_->look.meshType = o.meshType;
    view_->look.drawMode = o.drawMode;
    setNumbers(o.numbers);
    sampleStatistics();
    if (!running()) {
        // --frames 0: the flock as it was set up, before any frame built the landscape.
        // Otherwise the first animation frame draws the first.
        drawStill();
    }
}

std::string PageFront::commandLine() const {
    if (!view_) {
        return {};
    }
    std::vector<std::string> args{"--headless"};
    const std::vector<std::string> settings = optionArguments(current());
    args.insert(args.end(), settings.begin(), settings.end());
    return commandLineOf(args);
}

std::string PageFront::query() const {
    return view_ ? queryOf(optionArguments(current())) : std::string();
}

bool PageFront::pastLastFrame() const {
    return lastFrame_ && frame() >= *lastFrame_;
}

void PageFront::start() {
    running_ = true;
    lastFrame_.reset();
}

void PageFront::flyDrawn() {
    session_->advanceRecorded(
        record_, [this] { view_->placeCamera(session_->flight().simulatedSeconds()); });
    view_->draw(record_);
    drawn_ = true;
    sampleStatistics();
}

void PageFront::drawStill() {
    // A still changes nothing of the flight.
    session_->doc().recordStill(record_);
    view_->placeCamera(session_->flight().simulatedSeconds());
    view_->draw(record_);
    drawn_ = true;
}

void PageFront::sampleStatistics() {
    if (!session_->statisticsRowDue()) {
        return;
    }
    if (statistics_.size() == kKeptStatistics) {
        statistics_.erase(statistics_.begin());
    }
    statistics_.push_back(session_->statistics());
}

std::vector<std::vector<StatisticColumn>> PageFront::takeStatistics() {
    return std::exchange(statistics_, {});
}

void PageFront::animationFrame() {
    if (!view_) {
        return;
    }
    // As the window's idle pass: the next flyer takes a changed shape or mode, then the frame.
    const bool reshaped = view_->rebuildNextMesh();
    if (running()) {
        flyDrawn();
    } else if (drawn_ && (redraw_ || reshaped || view_->gliding() || view_->resized())) {
        view_->placeCamera(session_->flight().simulatedSeconds());
        view_->draw(record_);
    }
    redraw_ = false;
}

void PageFront::step(long long frames) {
    if (!view_ || frames <= 0) {
        return;
    }
    for (long long k = 1; k < frames; ++k) {
        session_->advance(1);
        sampleStatistics();
    }
    flyDrawn();
}

void PageFront::restart() {
    if (!view_) {
        return;
    }
    // Without a file to read, a session is always ready.
    auto session = std::make_unique<FlockSession>(settings_);
    view_->watch(session->doc(), session->flight().ticks);
    session_ = std::move(session);
    record_ = FrameRecord{};  // the last flock's, which is gone
    lastFrame_.reset();
    if (settings_.framesGiven) {
        lastFrame_ = settings_.frames;
    }
    loaded_.clear();
    statistics_.clear();
    ++setUps_;
    sampleStatistics();
    drawStill();
}

int PageFront::flyerCount() const {
    return session_ ? session_->doc().flyerCount() : 0;
}

int PageFront::predatorCount() const {
    return session_ ? session_->doc().hunt().predatorCount() : 0;
}

std::optional<Point3> PageFront::flyerPosition(int index) const {
    if (index < 0 || index >= flyerCount()) {
        return std::nullopt;
    }
    return session_->doc().flyer(index).position();
}

void PageFront::setNumbers(std::optional<bool> numbers) {
    // As a run without a window numbers its pictures: every flyer or none when told, else the
    // window's default, which with no flyer under a pointer numbers the predators alone.
    if (numbers) {
        view_->look.numbering = *numbers ? NumberingMode::Full : NumberingMode::None;
    }
}

RunOptions PageFront::current() const {
    RunOptions o = settings_;
    o.meshType = view_->look.meshType;
    o.drawMode = view_->look.drawMode;
    o.numbers.reset();
    if (view_->look.numbering != NumberingMode::MouseOver) {
        o.numbers = view_->look.numbering == NumberingMode::Full;
    }
    o.camera = view_->cameraStart();
    if (o.camera.mode == CameraStartMode::Follow && o.camera.followed >= o.flyers) {
        // A flyer beyond the flock the line sets up, which no --camera names.
        o.camera = CameraStart{};
    }
    return o;
}

std::vector<OptionValue> PageFront::values() const {
    if (!view_) {
        return {};
    }
    std::vector<OptionValue> values = optionValues(current());
    const std::vector<Setting> land = landscapeSettingsOf(*session_->doc().landscape());
    for (OptionValue& v : values) {
        const auto shown = std::find_if(land.begin(), land.end(),
                                        [&](const Setting& s) { return s.name == v.name; });
        if (v.value.empty() && shown != land.end()) {
            v.value = shown->value;
        }
    }
    return values;
}

std::string PageFront::setOption(std::string name, const std::string& value) {
    if (!view_) {
        return "the page flies no flock";
    }
    if (name.rfind("--", 0) != 0) {
        name = "--" + name;
    }
    if (std::string refused = optionRefusal(name); !refused.empty()) {
        return refused;
    }
    const RunOptions was = current();
    ParsedCommandLine line = parseCommandLine({"--headless", name + "=" + value}, was);
    if (!line.error.empty()) {
        return line.error;
    }
    RunOptions& now = line.options;
    if (std::string refused = flockSizeRefusal(now.flyers); !refused.empty()) {
        return refused;
    }
    // What the flock was set up with, and the predators while those --predators asks for are
    // still to be released: changed, the flock is set up again, as the command line would.
    if (now.seed != was.seed || now.style != was.style || now.drawNothing != was.drawNothing ||
        now.shading != was.shading || now.wireframe != was.wireframe ||
        now.structure != was.structure || now.animateSea != was.animateSea ||
        now.heights != was.heights || now.predatorsAt != was.predatorsAt ||
        (now.predators != was.predators &&
         (predatorCount() < was.predators || releaseStillAhead()))) {
        settings_ = std::move(now);
        restart();
        return {};
    }
    // What the window changes while the flock flies, by the session's own reading.
    if (now.flyers != was.flyers || now.dt != was.dt || !(now.switches == was.switches) ||
        !(now.attributes == was.attributes) || !(now.hunt == was.hunt)) {
        if (std::string refused = session_->change(name, value); !refused.empty()) {
            return refused;
        }
    }
    if (now.gusts.size() != was.gusts.size()) {
        if (std::string refused = session_->scheduleGust(value); !refused.empty()) {
            return refused;
        }
    }
    // Predators come and go as the window adds and removes them.
    const int predators = now.predators;
    now.predators = was.predators;
    settings_ = now;
    for (int k = 0; k < Hunt::kMaxPredators && settings_.predators != predators; ++k) {
        if (settings_.predators < predators) {
            addPredator();
        } else {
            removePredator();
        }
    }
    if (now.framesGiven != was.framesGiven || now.frames != was.frames) {
        lastFrame_ = now.frames;
    }
    view_->look.meshType = now.meshType;
    view_->look.drawMode = now.drawMode;
    setNumbers(now.numbers);
    const CameraStart& camera = now.camera;
    if (camera.mode != was.camera.mode || camera.followed != was.camera.followed ||
        camera.orbitDegreesPerSecond != was.camera.orbitDegreesPerSecond ||
        camera.distance != was.camera.distance || camera.elevation != was.camera.elevation) {
        view_->startCamera(camera);
    }
    redraw_ = true;
    return {};
}

std::string PageFront::stateHash() const {
    return session_ ? stateHashText(flockStateHash(session_->doc())) : std::string();
}

void PageFront::drawAgain() {
    if (view_ && drawn_) {
        view_->draw(record_);
    }
}

bool PageFront::releaseStillAhead() const {
    // Before the first frame, nothing flown and no file's flyers to lose, a predator placed at
    // once would draw from the hunt's stream a frame early and start its cruise at another
    // moment: the command line's --predators releases them with the first frame instead.
    return frame() == 0 && loaded_.empty();
}

void PageFront::addPredator() {
    if (!view_) {
        return;
    }
    if (releaseStillAhead()) {
        if (settings_.predators < Hunt::kMaxPredators) {
            ++settings_.predators;
            restart();
        }
        return;
    }
    const int before = predatorCount();
    session_->addPredator();
    if (predatorCount() > before) {
        settings_.predators = std::min(settings_.predators + 1, Hunt::kMaxPredators);
    }
    redraw_ = true;
}

void PageFront::removePredator() {
    if (!view_) {
        return;
    }
    if (releaseStillAhead()) {
        if (settings_.predators > 0) {
            --settings_.predators;
            restart();
        }
        return;
    }
    if (predatorCount() > 0) {
        session_->removePredator();
        view_->control().afterPredatorRemoved();
        settings_.predators = std::max(settings_.predators - 1, 0);
        redraw_ = true;
    }
}

std::string PageFront::load(const std::string& text, const std::string& name) {
    if (!view_) {
        return "the page flies no flock";
    }
    std::istringstream in(text);
    LoadResult read = readConfiguration(in, name);
    if (!read.ok) {
        return read.error;
    }
    if (std::string refused = flockSizeRefusal(recordsApplied(read.configuration));
        !refused.empty()) {
        return name + ": " + refused;
    }
    if (const FileResult loaded = session_->load(std::move(read)); !loaded.ok) {
        return loaded.error;
    }
    settings_.flyers = session_->doc().targetCount();
    loaded_ = name;
    if (!running()) {
        drawStill();
    }
    return {};
}

std::string PageFront::configurationText() const {
    return session_ ? session_->configurationText() : std::string();
}

}  // namespace volarium
