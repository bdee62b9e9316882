#include "web/page_front.h"

#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "sim/simulation.h"
#include "sim/state_hash.h"

namespace volarium {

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
    std::vector<std::string> args = request_.args;
    if (!request_.options.seedGiven) {
        // The seed the session took from the clock, so the line flies this very flock.
        args.push_back("--seed=" + std::to_string(session_->current().seed));
    }
    commandLine_ = commandLineOf(args);
    if (request_.options.framesGiven) {
        lastFrame_ = request_.options.frames;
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
    if (!running()) {
        // --frames 0: the flock as it was set up, before any frame built the landscape; a still
        // changes nothing of the flight. Otherwise the first animation frame draws the first.
        session_->doc().recordStill(record_);
        view_->placeCamera(session_->flight().simulatedSeconds());
        view_->draw(record_);
        drawn_ = true;
    }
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
}

void PageFront::animationFrame() {
    if (!view_) {
        return;
    }
    if (running()) {
        flyDrawn();
    } else if (drawn_ && view_->resized()) {
        view_->draw(record_);
    }
}

void PageFront::step(long long frames) {
    if (!view_ || frames <= 0) {
        return;
    }
    session_->advance(frames - 1);
    flyDrawn();
}

int PageFront::flyerCount() const {
    return session_ ? session_->doc().flyerCount() : 0;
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
    RunOptions o = session_->current();
    o.meshType = view_->look.meshType;
    o.drawMode = view_->look.drawMode;
    if (view_->look.numbering != NumberingMode::MouseOver) {
        o.numbers = view_->look.numbering == NumberingMode::Full;
    }
    return o;
}

std::string PageFront::setOption(std::string name, const std::string& value) {
    if (!view_) {
        return "the page flies no flock";
    }
    if (name.rfind("--", 0) != 0) {
        name = "--" + name;
    }
    // Read once here for the page's own limit and the view's settings; the session reads it
    // again for the flock's, with the same answer.
    const ParsedCommandLine line = parseCommandLine({"--headless", name + "=" + value}, current());
    if (!line.error.empty()) {
        return line.error;
    }
    if (std::string refused = flockSizeRefusal(line.options.flyers); !refused.empty()) {
        return refused;
    }
    if (std::string refused = session_->change(name, value); !refused.empty()) {
        return refused;
    }
    view_->look.meshType = line.options.meshType;
    view_->look.drawMode = line.options.drawMode;
    setNumbers(line.options.numbers);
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

}  // namespace volarium
