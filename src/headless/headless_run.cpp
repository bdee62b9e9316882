#include "headless/headless_run.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "config/atomic_write.h"
#include "config/config_file.h"
#include "config/config_file_name.h"
#include "config/flock_capture.h"
#include "headless/flock_statistics.h"
#include "land/landscape.h"
#include "sim/recording_renderer.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

/// Simulated time runs in nanoseconds.
constexpr std::int64_t kTicksPerSecond = 1'000'000'000;

std::string describeLandscape(const Landscape& land) {
    return describeLandscape(land.style(), land.drawSolid(), land.drawWireframe(), land.shading(),
                             land.structure(), land.animateSea());
}

/// Where the statistics go: nowhere, standard output ("-") or a file made afresh.
class StatisticsOutput {
public:
    StatisticsOutput(const std::string& path, std::ostream& standardOutput) : path_(path) {
        if (path == "-") {
            stream_ = &standardOutput;
        } else if (!path.empty()) {
            file_.open(path, std::ios::out | std::ios::trunc);
            stream_ = &file_;
        }
    }
    /// False, with the reason, when the file could not be made.
    FileResult opened() const {
        if (stream_ == &file_ && !file_) {
            return {false, "cannot write statistics to " + path_};
        }
        return {true, {}};
    }
    bool toStandardOutput() const { return stream_ != nullptr && stream_ != &file_; }

    /// The settings line, the column names and the row at the start.
    void writeHeader(const RunOptions& options, Simulation& doc) {
        if (stream_ != nullptr) {
            *stream_ << "# volarium --headless " << describeSettings(options) << " "
                     << describeLandscape(*doc.landscape()) << "\n"
                     << statisticsHeader() << "\n"
                     << statisticsRow(0.0, measureFlock(doc)) << "\n";
        }
    }
    /// A row each time the simulated clock passes a whole second.
    void writeRowIfDue(std::int64_t now, Simulation& doc) {
        const std::int64_t second = now / kTicksPerSecond;
        if (stream_ != nullptr && second > lastRowSecond_) {
            lastRowSecond_ = second;
            const double t = static_cast<double>(now) / kTicksPerSecond;
            *stream_ << statisticsRow(t, measureFlock(doc)) << "\n";
        }
    }
    /// False, with the reason, when a row could not be written.
    FileResult finish() {
        if (stream_ != nullptr && !stream_->flush()) {
            return {false, "writing statistics to " + path_ + " failed"};
        }
        return {true, {}};
    }

private:
    std::string path_;
    std::ofstream file_;
    std::ostream* stream_ = nullptr;
    std::int64_t lastRowSecond_ = 0;
};

/// The document on a simulated clock, drawn into a recorder that keeps nothing.
struct HeadlessFlight {
    ManualTickSource ticks{kTicksPerSecond};
    RecordingRenderer renderer{false};
    Simulation doc{ticks, renderer};

    /// Flies `frames` idle passes of `dt` simulated seconds; returns the wall seconds taken.
    double fly(long long frames, double dt, StatisticsOutput& stats) {
        const auto wallStart = std::chrono::steady_clock::now();
        for (long long frame = 0; frame < frames; ++frame) {
            ticks.advanceSeconds(dt);
            // No frame rate is measured: the automatic cut guards a window's frame rate, and a
            // run on simulated time has none, so a long time step never reads as a slow machine.
            doc.idlePass(
                [this] {
                    doc.drawScene();
                    renderer.clearDrawn();
                },
                FrameRateUpkeep::None);
            stats.writeRowIfDue(ticks.now(), doc);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    double simulatedSeconds() const { return static_cast<double>(ticks.now()) / kTicksPerSecond; }
};

/// The line that ends every run.
void writeSummary(std::ostream& out, long long frames, double simulatedSeconds,
                  double wallSeconds) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %lld, simulated seconds %.3f, wall seconds %.3f, milliseconds per frame "
                  "%.4f\n",
                  frames, simulatedSeconds, wallSeconds,
                  frames > 0 ? wallSeconds * 1000.0 / static_cast<double>(frames) : 0.0);
    out << line;
}

}  // namespace

int runHeadless(RunOptions o, std::ostream& out, std::ostream& err) {
    const auto failed = [&err](const FileResult& result) {
        err << "volarium: " << result.error << "\n";
        return 1;
    };
    HeadlessFlight flight;
    Simulation& doc = flight.doc;
    doc.setErrorHandler(
        [&err](const std::string& message) { err << "volarium: " << message << "\n"; });
    applySceneOptions(o, doc);
    doc.setUpScene();
    if (const FileResult ready = applyOptionsAfterSetUp(o, doc, ExtraRecords::GrowTheFlock);
        !ready.ok) {
        return failed(ready);
    }
    // A save that cannot be made is found now, not after the last frame.
    const std::string savePath = o.savePath.empty() ? "" : configurationFileName(o.savePath);
    if (const FileResult can = savePath.empty() ? FileResult{true, {}} : checkCanWrite(savePath);
        !can.ok) {
        return failed(can);
    }
    StatisticsOutput stats(o.statsPath, out);
    if (const FileResult opened = stats.opened(); !opened.ok) {
        return failed(opened);
    }

    stats.writeHeader(o, doc);
    const double wallSeconds = flight.fly(o.frames, o.dt, stats);
    if (const FileResult written = stats.finish(); !written.ok) {
        return failed(written);
    }
    if (!savePath.empty()) {
        if (const FileResult saved = writeConfiguration(captureFlock(doc), savePath); !saved.ok) {
            return failed(saved);
        }
    }
    writeSummary(stats.toStandardOutput() ? err : out, o.frames, flight.simulatedSeconds(),
                 wallSeconds);
    return 0;
}

}  // namespace volarium
