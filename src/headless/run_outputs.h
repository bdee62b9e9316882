#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "files/file_result.h"
#include "files/pending_files.h"
#include "headless/headless_run.h"
#include "headless/run_summary.h"
#include "run/run_options.h"
#include "stats/event_log.h"
#include "stats/frame_clock.h"

namespace volarium {

class EventsOutput;
class OutputFile;
class Simulation;
class TrajectoryOutput;
struct RunSummary;

/// Everything a headless run writes but its closing line: the statistics, the trajectories, the
/// hunt's events, the saved configuration, the chart, the summary row and the state hash. Each is
/// checked before the first frame, fed after every frame, and completed after the last. The
/// statistics are measured once for all of them, at the start and at the end of each frame that
/// passes a whole second of the run's FrameClock, on which the events are timed too.
class RunOutputs {
public:
    /// What goes to standard output ("-") goes to `standardOutput`.
    RunOutputs(const RunOptions& options, const HeadlessEnvironment& environment,
               std::ostream& standardOutput, std::int64_t ticksPerSecond);
    ~RunOutputs();
    RunOutputs(const RunOutputs&) = delete;
    RunOutputs& operator=(const RunOutputs&) = delete;

    /// Finds every file the run writes writable, or says which is not. `doc` is set up with the
    /// options applied; `defaultLandscape` holds the landscape's settings from before they were.
    FileResult prepare(const Simulation& doc, const std::vector<Setting>& defaultLandscape);
    /// The headers, and the flock as set up.
    void start(const Simulation& doc);
    /// After frame `frame`, with the simulated clock at `ticks`.
    void afterFrame(long long frame, std::int64_t ticks, const Simulation& doc);
    /// After the last frame: completes every output into `files`, which may hold others already
    /// (the pictures), adds the summary's row and puts every file in place. The summary's lock is
    /// taken first, waiting as `wait` says; a run asked to stop before the files are put in place
    /// puts none.
    FileResult finish(const Simulation& doc, PendingFiles& files, const LockWait& wait = {});

    /// True when the statistics, the trajectories, the events or the state hash take standard
    /// output.
    bool takeStandardOutput() const;

private:
    class Statistics;
    StatisticsSample sampleAt(double seconds, const Simulation& doc) const;
    void record(const StatisticsSample& sample);
    /// The recoveries a sample shows, into the events.
    void watchRecovery(const StatisticsSample& sample);
    /// The hunt's events of frame `frame`, just flown: written, and watched for recovery.
    void takeEvents(long long frame, const Simulation& doc);
    /// The events' rows told since the last, into the events file.
    void writeEvents();
    /// True when the statistics are measured at all.
    bool measuring() const;

    const RunOptions& options_;
    const HeadlessEnvironment& environment_;
    std::ostream& standardOutput_;
    std::int64_t ticksPerSecond_;
    std::string savePath_;
    std::vector<Setting> changedLandscape_;  ///< for the chart's title
    std::unique_ptr<Statistics> stats_;
    std::unique_ptr<TrajectoryOutput> trajectories_;
    std::unique_ptr<RunSummary> summary_;
    std::unique_ptr<EventsOutput> events_;
    std::unique_ptr<OutputFile> stateHash_;
    bool keepSeries_ = false;  ///< for the chart and the summary
    StatisticsSeries series_;
    FrameClock clock_;
    long long frame_ = 0;         ///< the last frame flown
    HuntColumns huntColumns_;     ///< the statistics' columns of the hunt
    bool watchRecovery_ = false;  ///< for the events and the summary of a run with a hunt
    EventLog eventLog_;
    double lastSampleSeconds_ = 0.0;
};

/// The chart's title: the seed and the settings the run changed from their defaults.
std::string chartTitle(const RunOptions& options, const std::vector<Setting>& changedLandscape);

}  // namespace volarium
