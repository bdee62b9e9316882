/*
 * Puts one input through the configuration reader in two passes, first parsed by readConfiguration
 * alone, then loaded by loadConfiguration into a small flock. The first pass's verdict goes on to
 * the second, which must agree with it. A check returns an empty string when its rules hold,
 * otherwise a sentence for the first one broken, and a fault in the first pass ends the run.
 */
#include "config_reader_check.h"

#include <sstream>
#include <string>

#include "config/config_file.h"
#include "config/flock_capture.h"
#include "config/load_configuration.h"
#include "sim/simulation.h"
#include "sim/windowless_flight.h"

namespace volarium {

namespace {

/// Flyers in the flock a file is loaded into: fewer than some files hold and more than others,
/// so that both the cut and the surplus records are met.
constexpr int kFlockSize = 4;

/// A small flock with a value of its own in every field.
class SmallFlock {
public:
    // Values step with the index so that flyers differ: the last, i = 3, stands at (-8.5, 0, 231)
    // with motion (153, -110, 1). A load that swapped or overwrote flyers would therefore show up
    // in the comparison.
    SmallFlock() {
        for (int i = 0; i < kFlockSize; ++i) {
            const float v = static_cast<float>(i);
            Flyer& f = doc.appendFlyer();
            f.setPosition(10.5f * v - 40.0f, 3.0f - v, 77.0f * v);
            f.setMotion(150.0f + v, 20.0f * v - 170.0f, v - 2.0f);
            f.setRequested(210.0f - v, 160.0f - v, v);
        }
        doc.setTargetCount(kFlockSize);
    }

    // Declared before doc, since members are initialised in this order and doc binds to a part of
    // flight.
    WindowlessFlight flight{1'000'000};
    Simulation& doc = flight.doc;
};

std::string checkFailure(const LoadResult& read) {
    if (read.error.empty()) {
        return "a file that does not read gives no reason";
    }
    if (read.error.find_first_of("\r\n") != std::string::npos) {
        return "the reason takes more than one line: " + read.error;
    }
    if (read.configuration.count != 0 || !read.configuration.records.empty()) {
        return "a file that does not read still yields records";
    }
    return {};
}

std::string checkWriteThenRead(const LoadResult& read) {
    const FlockConfiguration& config = read.configuration;
    if (!read.error.empty()) {
        return "a file that reads gives a reason: " + read.error;
    }
    if (static_cast<std::size_t>(config.count) != config.records.size()) {
        return "the count differs from the records read";
    }
    std::istringstream written(configurationText(config));
    const LoadResult back = readConfiguration(written, "written");
    if (!back.ok) {
        return "what was written does not read: " + back.error;
    }
    if (back.configuration.count != config.count || back.configuration.records != config.records) {
        return "what was written reads back differently";
    }
    return {};
}

std::string checkFlock(std::string_view bytes, bool readWell) {
    SmallFlock flock;
    Simulation& doc = flock.doc;
    // Taken before the load, as the yardstick for a file that fails: the records must then be as
    // they were.
    const FlockConfiguration before = captureFlock(doc);
    std::istringstream in{std::string(bytes)};
    const FileResult loaded = loadConfiguration(in, "input", doc);
    if (loaded.ok != readWell) {
        return "loading and reading disagree";
    }
    if (!loaded.ok) {
        if (captureFlock(doc).records != before.records || doc.targetCount() != kFlockSize) {
            return "a file that does not read changed the flock";
        }
        return {};
    }
    for (int i = 0; i < doc.flyerCount(); ++i) {
        const Flyer::Motion m = doc.flyer(i).motion();
        // Written as a negated range test so that NaN is caught: these comparisons are false for
        // NaN, so the negation is true and the flyer is reported.
        if (!(m.hHeading >= -180.0f && m.hHeading <= 180.0f && m.vHeading >= -90.0f &&
              m.vHeading <= 90.0f)) {
            return "flyer " + std::to_string(i + 1) + " was given headings out of range";
        }
    }
    // The yardstick here is the flock after the load, not the file, whose record count may differ
    // from the flock's size.
    const FlockConfiguration saved = captureFlock(doc);
    std::istringstream text(configurationText(saved));
    const FileResult again = loadConfiguration(text, "saved", doc);
    if (!again.ok) {
        return "the flock, saved, does not load: " + again.error;
    }
    if (captureFlock(doc).records != saved.records) {
        return "the flock, saved, loads back changed";
    }
    return {};
}

}  // namespace

std::string checkConfigurationReader(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    const LoadResult read = readConfiguration(in, "input");
    std::string fault = read.ok ? checkWriteThenRead(read) : checkFailure(read);
    if (fault.empty()) {
        fault = checkFlock(bytes, read.ok);
    }
    return fault;
}

}  // namespace volarium
