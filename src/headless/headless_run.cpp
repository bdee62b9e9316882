#include "headless/headless_run.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "config/atomic_write.h"
#include "config/config_file.h"
#include "config/config_file_name.h"
#include "config/flock_capture.h"
#include "headless/flock_statistics.h"
#include "headless/progress_bar.h"
#include "headless/run_summary.h"
#include "headless/trajectory_output.h"
#include "land/landscape.h"
#include "sim/recording_renderer.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

/// Simulated time runs in nanoseconds.
constexpr std::int64_t kTicksPerSecond = 1'000'000'000;

const FileResult kDone{true, {}};

/// The line that heads the statistics and the trajectories: the command and every setting.
std::string settingsLine(const RunOptions& options, const Landscape& land) {
    return "# volarium --headless " + describeSettings(options) + " " +
           describe(landscapeSettingsOf(land));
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
        return kDone;
    }
    bool wanted() const { return stream_ != nullptr; }
    bool toStandardOutput() const { return stream_ != nullptr && stream_ != &file_; }

    /// The settings line and the column names.
    void writeHeader(const std::string& settings) {
        if (stream_ != nullptr) {
            *stream_ << settings << "\n" << statisticsHeader() << "\n";
        }
    }
    void writeRow(const StatisticsSample& sample) {
        if (stream_ != nullptr) {
            *stream_ << statisticsRow(sample.timeSeconds, sample.statistics) << "\n";
        }
    }
    /// False, with the reason, when a row could not be written.
    FileResult finish() {
        if (stream_ != nullptr && !stream_->flush()) {
            return {false, "writing statistics to " + path_ + " failed"};
        }
        return kDone;
    }

private:
    std::string path_;
    std::ofstream file_;
    std::ostream* stream_ = nullptr;
};

/// The document on a simulated clock, drawn into a recorder that keeps nothing.
struct HeadlessFlight {
    ManualTickSource ticks{kTicksPerSecond};
    RecordingRenderer renderer{false};
    Simulation doc{ticks, renderer};

    /// Flies `frames` idle passes of `dt` simulated seconds, calling afterFrame(frame, wall
    /// seconds so far) after each; returns the wall seconds taken.
    template <typename AfterFrame>
    double fly(long long frames, double dt, AfterFrame&& afterFrame) {
        const auto wallStart = std::chrono::steady_clock::now();
        const auto wallSeconds = [wallStart] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart)
                .count();
        };
        for (long long frame = 1; frame <= frames; ++frame) {
            ticks.advanceSeconds(dt);
            // No frame rate is measured: the automatic cut guards a window's frame rate, and a
            // run on simulated time has none, so a long time step never reads as a slow machine.
            doc.idlePass(
                [this] {
                    doc.drawScene();
                    renderer.clearDrawn();
                },
                FrameRateUpkeep::None);
            afterFrame(frame, wallSeconds);
        }
        return wallSeconds();
    }
    double simulatedSeconds() const { return static_cast<double>(ticks.now()) / kTicksPerSecond; }
    StatisticsSample sample() const { return {simulatedSeconds(), measureFlock(doc)}; }
};

/// The line that ends every run.
void reportTimes(std::ostream& out, long long frames, double simulatedSeconds, double wallSeconds) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %lld, simulated seconds %.3f, wall seconds %.3f, milliseconds per frame "
                  "%.4f\n",
                  frames, simulatedSeconds, wallSeconds,
                  frames > 0 ? wallSeconds * 1000.0 / static_cast<double>(frames) : 0.0);
    out << line;
}

/// The settings in `now` that differ from those in `before`, name by name.
std::vector<Setting> changed(const std::vector<Setting>& before, const std::vector<Setting>& now) {
    std::vector<Setting> differ;
    for (std::size_t k = 0; k < now.size(); ++k) {
        if (k >= before.size() || now[k] != before[k]) {
            differ.push_back(now[k]);
        }
    }
    return differ;
}

}  // namespace

std::string chartTitle(const RunOptions& options, const std::vector<Setting>& changedLandscape) {
    RunOptions defaults;
    defaults.seed = options.seed;
    std::vector<Setting> differ = changed(settingsOf(defaults), settingsOf(options));
    differ.insert(differ.end(), changedLandscape.begin(), changedLandscape.end());
    const std::string settings = describe(differ);
    return "Volarium flock statistics, seed " + std::to_string(options.seed) + ": " +
           (settings.empty() ? "default settings" : settings);
}

int runHeadless(RunOptions o, std::ostream& out, std::ostream& err,
                const HeadlessEnvironment& environment) {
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
    const std::vector<Setting> defaultLandscape = landscapeSettingsOf(*doc.landscape());
    if (const FileResult ready = applyOptionsAfterSetUp(o, doc, ExtraRecords::GrowTheFlock);
        !ready.ok) {
        return failed(ready);
    }
    const std::vector<Setting> landscape = landscapeSettingsOf(*doc.landscape());

    // Every file the run writes is found writable now, not after the last frame.
    const std::string savePath = o.savePath.empty() ? "" : configurationFileName(o.savePath);
    if (const FileResult can = savePath.empty() ? kDone : checkCanWrite(savePath); !can.ok) {
        return failed(can);
    }
    if (!o.chartPath.empty()) {
        if (!environment.writeChart) {
            return failed({false, "this program cannot draw charts"});
        }
        if (const FileResult can = checkCanWrite(o.chartPath); !can.ok) {
            return failed(can);
        }
    }
    RunSummary summary;
    if (!o.summaryPath.empty()) {
        summary.settings = settingsOf(o);
        summary.settings.insert(summary.settings.end(), landscape.begin(), landscape.end());
        if (const FileResult can = checkCanAppendSummary(o.summaryPath, summary.header());
            !can.ok) {
            return failed(can);
        }
    }
    std::optional<TrajectoryOutput> trajectories;
    if (!o.trajectoriesPath.empty()) {
        trajectories.emplace(o.trajectoriesPath, o.trajectoryEvery, out);
        if (const FileResult opened = trajectories->open(); !opened.ok) {
            return failed(opened);
        }
    }
    StatisticsOutput stats(o.statsPath, out);
    if (const FileResult opened = stats.opened(); !opened.ok) {
        return failed(opened);
    }

    // Statistics are measured at the start and as each whole simulated second passes, for the
    // CSV, the chart and the summary alike.
    const bool keepSeries = !o.chartPath.empty() || !o.summaryPath.empty();
    const bool measuring = stats.wanted() || keepSeries;
    StatisticsSeries series;
    const auto record = [&](const StatisticsSample& sample) {
        stats.writeRow(sample);
        if (keepSeries) {
            series.push_back(sample);
        }
    };
    const std::string settings = settingsLine(o, *doc.landscape());
    stats.writeHeader(settings);
    if (measuring) {
        record(flight.sample());
    }
    if (trajectories) {
        trajectories->writeHeader(settings);
        trajectories->writeFrameIfDue(0, o.frames == 0, 0.0, doc);
    }

    ProgressBar progress(err, environment.errorIsTerminal, o.frames);
    WholeSecondTicker seconds(kTicksPerSecond);
    const double wallSeconds =
        flight.fly(o.frames, o.dt, [&](long long frame, const auto& wallSoFar) {
            if (measuring && seconds.passed(flight.ticks.now())) {
                record(flight.sample());
            }
            if (trajectories) {
                trajectories->writeFrameIfDue(frame, frame == o.frames, flight.simulatedSeconds(),
                                              doc);
            }
            if (environment.errorIsTerminal) {
                progress.update(frame, wallSoFar());
            }
        });
    progress.clear();
    if (keepSeries && series.back().timeSeconds != flight.simulatedSeconds()) {
        series.push_back(flight.sample());  // where the run ended, between whole seconds
    }

    if (const FileResult written = stats.finish(); !written.ok) {
        return failed(written);
    }
    if (trajectories) {
        if (const FileResult written = trajectories->finish(); !written.ok) {
            return failed(written);
        }
    }
    if (!savePath.empty()) {
        if (const FileResult saved = writeConfiguration(captureFlock(doc), savePath); !saved.ok) {
            return failed(saved);
        }
    }
    if (!o.chartPath.empty()) {
        const std::string title = chartTitle(o, changed(defaultLandscape, landscape));
        if (const FileResult drawn = environment.writeChart(series, title, o.chartPath);
            !drawn.ok) {
            return failed(drawn);
        }
    }
    if (!o.summaryPath.empty()) {
        summary.simulatedSeconds = flight.simulatedSeconds();
        summary.outcome = outcomeOf(series);
        if (const FileResult added = appendSummary(o.summaryPath, summary.header(), summary.row());
            !added.ok) {
            return failed(added);
        }
    }
    const bool outputTaken =
        stats.toStandardOutput() || (trajectories && trajectories->toStandardOutput());
    reportTimes(outputTaken ? err : out, o.frames, flight.simulatedSeconds(), wallSeconds);
    return 0;
}

}  // namespace volarium
