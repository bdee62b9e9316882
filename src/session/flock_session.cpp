/*
 * Runs one flock for a caller outside the program, keeping the flight, its options, its clock and
 * its event log in step. The constructor sets up the scene; each frame then passes through
 * afterFrame, which counts it, logs the hunt's events and measures the flock at whole seconds.
 * Changes arrive as option text and go through the command line parser before they touch the
 * document. The copy methods read places, headings and speeds from the flock's own filing while
 * filed_ says it is current, and from the flyers one by one otherwise.
 */
#include "session/flock_session.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "cli/command_line.h"
#include "config/config_file.h"
#include "config/config_file_name.h"
#include "config/flock_capture.h"
#include "config/load_configuration.h"
#include "sim/simulation.h"

namespace volarium {

// The parameter is moved from at once, so everything after it reads options_. That relies on
// options_ being declared before clock_ and mostPredators_ in the class, as members are
// initialized in declaration order.
FlockSession::FlockSession(RunOptions options)
    : options_(std::move(options)), clock_(options_.dt), mostPredators_(options_.predators) {
    // As runHeadless sets its flock up, so the same options fly the same flock.
    Simulation& doc = flight_.doc;
    // The order is fixed: scene options first, then the set-up that uses them, then the landscape
    // and any configuration file. The seed chosen here stays in options_.
    applySceneOptions(options_, doc);
    doc.setUpScene();
    ready_ = applyOptionsAfterSetUp(options_, doc, ExtraRecords::GrowTheFlock);
    if (ready_.ok) {
        // Takes the first measurement at time zero, before any frame, if the run has a hunt.
        watchRecovery();
    }
}

void FlockSession::advance(long long frames) {
    for (long long k = 0; k < frames; ++k) {
        flight_.frame(options_.dt);
        afterFrame();
    }
}

void FlockSession::advanceRecorded(FrameRecord& record, const std::function<void()>& beforeMove) {
    flight_.frame(options_.dt, record, beforeMove);
    afterFrame();
}

void FlockSession::afterFrame() {
    // Counted first, because simulatedSeconds reads frame_: the events below must carry the time
    // at which the frame ends.
    ++frame_;
    filed_ = true;
    events_.frame(flight_.doc.hunt().frameEvents(), simulatedSeconds());
    // With a step of 0.25, frame 3 ends at 0.75 s and is not measured, while frame 4 ends at 1.0 s
    // and is.
    if (clock_.passesWholeSecond(frame_)) {
        watchRecovery();
    }
}

void FlockSession::watchRecovery() {
    const Simulation& doc = flight_.doc;
    if (doc.hunt().present()) {
        const FlockStatistics s = measureFlock(doc);
        events_.sample(simulatedSeconds(), s.polarization, s.largestGroupShare);
    }
}

RunOptions FlockSession::current() const {
    const Simulation& doc = flight_.doc;
    // Starts from the stored options, which already hold a changed time step and added gusts, and
    // overlays what lives in the document. The predators field stays the count given at the start.
    RunOptions o = options_;
    o.flyers = doc.targetCount();
    o.attributes = doc.attributes();
    o.switches = doc.switches();
    o.hunt = doc.hunt().settings();
    return o;
}

std::string FlockSession::change(const std::string& option, const std::string& value) {
    // Parsing on top of current() lets the new value be checked against the settings as they
    // stand, and keeps the others when the whole groups are copied back below.
    const ParsedCommandLine line =
        parseCommandLine({"--headless", option + "=" + value}, current());
    if (!line.error.empty()) {
        return line.error;
    }
    // What the window changes while the flock flies: its slider, dialogs and menus.
    Simulation& doc = flight_.doc;
    const RunOptions& o = line.options;
    if (o.dt != options_.dt) {
        // The clock needs the present frame to keep the time already flown. Four frames at 0.25
        // make 1.0 s; after a change to 0.5, frame 6 stands at 2.0 s, not at 6 * 0.5 = 3.0.
        clock_.changeStep(frame_, o.dt);
        options_.dt = o.dt;
    }
    doc.setTargetCount(o.flyers);
    doc.attributes() = o.attributes;
    doc.switches() = o.switches;
    doc.hunt().settings() = o.hunt;
    return {};
}

void FlockSession::addPredator() {
    Hunt& hunt = flight_.doc.hunt();
    hunt.addPredator();
    // A high-water mark that removePredator leaves alone, so statistics columns do not vanish
    // midway: one predator, two added and one removed still leave three columns.
    mostPredators_ = std::max(mostPredators_, hunt.predatorCount());
}

void FlockSession::removePredator() {
    flight_.doc.hunt().removePredator();
}

std::string FlockSession::scheduleGust(const std::string& text) {
    // Parsed without current() as its base, unlike change(), so the result holds just the new gust
    // and earlier ones are not scheduled again.
    const ParsedCommandLine line = parseCommandLine({"--headless", "--gust=" + text});
    if (!line.error.empty()) {
        return line.error;
    }
    for (const Gust& gust : line.options.gusts) {
        flight_.doc.hunt().addGust(gust);
        // Kept here too, so that current() lists it.
        options_.gusts.push_back(gust);
    }
    return {};
}

namespace {

/// Fills `out` with `width` floats a flyer, as `put` writes them for flyer i at `at`.
template <typename Put>
void eachFlyer(const Simulation& doc, std::span<float> out, std::size_t width, Put&& put) {
    // Only whole flyers that fit are written: 7 floats at width 3 take 2 flyers and leave the last
    // float untouched.
    const std::size_t n = std::min(out.size() / width, static_cast<std::size_t>(doc.flyerCount()));
    for (std::size_t i = 0; i < n; ++i) {
        put(doc.flyer(static_cast<int>(i)), out.data() + i * width);
    }
}

}  // namespace

// copyPositions copies the filed places as one block of bytes, which would scramble the floats if
// Point3 had padding or another member.
static_assert(sizeof(Point3) == 3 * sizeof(float), "a place is three floats side by side");

std::span<const Point3> FlockSession::filedPositions() const {
    const Flock& flock = flight_.doc.flock();
    const std::span<const Point3> filed = flock.filedPositions();
    // The size check catches a filing that no longer matches the number of flyers. An empty span
    // tells the caller to read the flyers directly.
    return filed_ && filed.size() == static_cast<std::size_t>(flock.count())
               ? filed
               : std::span<const Point3>();
}

std::span<const Flyer::Motion> FlockSession::filedMotions() const {
    const Flock& flock = flight_.doc.flock();
    const std::span<const Flyer::Motion> filed = flock.motions();
    return filed_ && filed.size() == static_cast<std::size_t>(flock.count())
               ? filed
               : std::span<const Flyer::Motion>();
}

void FlockSession::copyPositions(std::span<float> xyz) const {
    if (const std::span<const Point3> filed = filedPositions(); !filed.empty()) {
        // The smaller byte count keeps the copy inside both blocks when the caller's span is
        // shorter or longer than the filing.
        std::memcpy(xyz.data(), filed.data(), std::min(xyz.size_bytes(), filed.size_bytes()));
        return;
    }
    eachFlyer(flight_.doc, xyz, 3, [](const Flyer& f, float* at) {
        const Point3& p = f.position();
        at[0] = p.x;
        at[1] = p.y;
        at[2] = p.z;
    });
}

void FlockSession::copyVelocities(std::span<float> xyz) const {
    eachFlyer(flight_.doc, xyz, 3, [](const Flyer& f, float* at) {
        const Flyer::Motion m = f.motion();
        // Velocity is not stored as a vector here; it is worked out from each flyer's speed and
        // two headings.
        const Point3 v = velocityOf(m.speed, m.hHeading, m.vHeading);
        at[0] = v.x;
        at[1] = v.y;
        at[2] = v.z;
    });
}

void FlockSession::copyHeadings(std::span<float> hv) const {
    if (const std::span<const Flyer::Motion> filed = filedMotions(); !filed.empty()) {
        const std::size_t n = std::min(hv.size() / 2, filed.size());
        for (std::size_t i = 0; i < n; ++i) {
            // The two angles lie side by side, so flyer 3 fills entries 6 and 7.
            hv[2 * i] = filed[i].hHeading;
            hv[2 * i + 1] = filed[i].vHeading;
        }
        return;
    }
    eachFlyer(flight_.doc, hv, 2, [](const Flyer& f, float* at) {
        const Flyer::Motion m = f.motion();
        at[0] = m.hHeading;
        at[1] = m.vHeading;
    });
}

void FlockSession::copySpeeds(std::span<float> speeds) const {
    if (const std::span<const Flyer::Motion> filed = filedMotions(); !filed.empty()) {
        const std::size_t n = std::min(speeds.size(), filed.size());
        for (std::size_t i = 0; i < n; ++i) {
            speeds[i] = filed[i].speed;
        }
        return;
    }
    eachFlyer(flight_.doc, speeds, 1, [](const Flyer& f, float* at) { *at = f.motion().speed; });
}

void FlockSession::copyInVFormation(std::span<bool> following) const {
    const Simulation& doc = flight_.doc;
    const int n = std::min(static_cast<int>(following.size()), doc.flyerCount());
    for (int i = 0; i < n; ++i) {
        following[static_cast<std::size_t>(i)] =
            doc.flyer(i).formation().formationSide != Flyer::FormationSide::None;
    }
}

void FlockSession::copyBelowGround(std::span<bool> below) const {
    const Simulation& doc = flight_.doc;
    const int n = std::min(static_cast<int>(below.size()), doc.flyerCount());
    for (int i = 0; i < n; ++i) {
        const Point3& p = doc.flyer(i).position();
        // Counted only while the landscape is built, as the statistics count it.
        below[static_cast<std::size_t>(i)] =
            doc.isLandscapeBuilt() && doc.ground().isBelowGround(p.x, p.y, p.z);
    }
}

void FlockSession::copyPredatorPositions(std::span<float> xyz) const {
    const Hunt& hunt = flight_.doc.hunt();
    const int n = std::min(static_cast<int>(xyz.size() / 3), hunt.predatorCount());
    for (int i = 0; i < n; ++i) {
        const Point3& p = hunt.predator(i).position;
        float* at = xyz.data() + static_cast<std::size_t>(i) * 3;
        at[0] = p.x;
        at[1] = p.y;
        at[2] = p.z;
    }
}

std::vector<StatisticColumn> FlockSession::statistics() const {
    const Simulation& doc = flight_.doc;
    // The columns a headless run of these options writes, and one for any predator added.
    const HuntColumns hunt = huntColumnsFor(doc.hunt().present(), mostPredators_);
    return statisticsColumns(simulatedSeconds(), measureFlock(doc), hunt);
}

std::vector<EventRow> FlockSession::takeEvents(bool end) {
    if (end) {
        // Comparing doubles exactly works because both times come from the same clock, so an equal
        // time means the flock was already measured here.
        if (events_.lastSample() != simulatedSeconds()) {
            watchRecovery();
        }
        // Comes after the last measurement, which may still show a recovery, and before take(), so
        // that the closing rows are in this batch.
        events_.end(simulatedSeconds());
    }
    return events_.take();
}

FileResult FlockSession::save(const std::string& path, std::string& written) const {
    // Set before writing, so the caller has the file's name for its message even when the write
    // fails.
    written = configurationFileName(path);
    return writeConfiguration(captureFlock(flight_.doc), written);
}

std::string FlockSession::configurationText() const {
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free one.
    return volarium::configurationText(captureFlock(flight_.doc));
}

FileResult FlockSession::load(LoadResult loaded) {
    FileResult applied =
        applyLoadedConfiguration(std::move(loaded), flight_.doc, ExtraRecords::GrowTheFlock);
    if (applied.ok) {
        // A failed load leaves the flag as it was. After a good one, the copy methods read the
        // flyers directly until the next frame files them again.
        filed_ = false;  // the flyers stand where the file put them, not where they were filed
    }
    return applied;
}

}  // namespace volarium
