/*
 * Turns a flight into the files the run was asked for, by streaming rows while it flies and
 * completing the rest afterwards. prepare() must come first, since it makes the writers that
 * start(), afterFrame() and finish() use. A sample passes through record() to the statistics rows,
 * the kept series and the event log; the hunt's events reach the same log frame by frame, and its
 * rows go on to the events file. finish() gathers the completed files in one PendingFiles and puts
 * them in place as its last act, so a failure before that returns with none of them moved.
 */
#include "headless/run_outputs.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "config/config_file.h"
#include "config/config_file_name.h"
#include "config/flock_capture.h"
#include "files/atomic_write.h"
#include "headless/events_output.h"
#include "headless/output_file.h"
#include "headless/run_summary.h"
#include "headless/trajectory_output.h"
#include "land/landscape.h"
#include "sim/simulation.h"
#include "sim/state_hash.h"
#include "stats/flock_statistics.h"

namespace volarium {

namespace {

const FileResult kDone{true, {}};

/// The line that heads the statistics and the trajectories: the command and every setting.
std::string settingsLine(const RunOptions& options, const Landscape& land) {
    // The landscape part is read from the landscape itself, so it names what is in force when
    // start() runs.
    return "# volarium --headless " + describeSettings(options) + " " +
           describe(landscapeSettingsOf(land));
}

/// The settings in `now` that differ from those in `before`, name by name.
std::vector<Setting> changed(const std::vector<Setting>& before, const std::vector<Setting>& now) {
    // Compares position by position, so both lists must hold the same settings in the same order.
    // Entries of `now` past the end of `before` count as changed: with three before and five now,
    // the last two are listed whatever they hold.
    std::vector<Setting> differ;
    for (std::size_t k = 0; k < now.size(); ++k) {
        if (k >= before.size() || now[k] != before[k]) {
            differ.push_back(now[k]);
        }
    }
    return differ;
}

}  // namespace

/// Where the statistics go: nowhere, or an output file (standard output for "-").
class RunOutputs::Statistics {
public:
    // Built even for an empty path, so callers need no test of their own. The output is then
    // neither opened, written nor finished.
    Statistics(const std::string& path, std::ostream& standardOutput)
        : wanted_(!path.empty()), output_(path, "cannot write the statistics", standardOutput) {}
    FileResult open() { return wanted_ ? output_.open() : kDone; }
    bool wanted() const { return wanted_; }
    bool toStandardOutput() const { return wanted_ && output_.toStandardOutput(); }

    /// The settings line and the column names.
    void writeHeader(const std::string& settings, const HuntColumns& hunt) {
        // Kept for writeRow(), so that the rows have the same columns as the header.
        hunt_ = hunt;
        write(settings + "\n" + statisticsHeader(hunt_) + "\n");
    }
    void writeRow(const StatisticsSample& sample) {
        write(statisticsRow(sample.timeSeconds, sample.statistics, hunt_) + "\n");
    }
    /// Completes the file into `files`; says why when a row could not be written.
    FileResult finish(PendingFiles& files) { return wanted_ ? output_.finish(files) : kDone; }

private:
    void write(const std::string& text) {
        if (wanted_) {
            output_.write(text);
        }
    }

    bool wanted_;
    OutputFile output_;
    HuntColumns hunt_;
};

// The series is held in memory only for a chart or a summary, which finish() makes from the whole
// run; statistics rows are streamed and need no copy.
RunOutputs::RunOutputs(const RunOptions& options, const HeadlessEnvironment& environment,
                       std::ostream& standardOutput, std::int64_t ticksPerSecond)
    : options_(options),
      environment_(environment),
      standardOutput_(standardOutput),
      ticksPerSecond_(ticksPerSecond),
      keepSeries_(!options.chartPath.empty() || !options.summaryPath.empty()),
      clock_(options.dt) {}

RunOutputs::~RunOutputs() = default;

// Returns at the first output that cannot be written. The document must already be set up and its
// configuration loaded, because the landscape and the hunt are read from it here.
FileResult RunOutputs::prepare(const Simulation& doc,
                               const std::vector<Setting>& defaultLandscape) {
    const RunOptions& o = options_;
    const std::vector<Setting> landscape = landscapeSettingsOf(*doc.landscape());
    changedLandscape_ = changed(defaultLandscape, landscape);
    savePath_ = o.savePath.empty() ? "" : configurationFileName(o.savePath);
    if (const FileResult can = savePath_.empty() ? kDone : checkCanWrite(savePath_); !can.ok) {
        return can;
    }
    if (!o.chartPath.empty()) {
        if (!environment_.drawChart) {
            return {false, "this program cannot draw charts"};
        }
        if (const FileResult can = checkCanWrite(o.chartPath, kCannotDrawChart); !can.ok) {
            return can;
        }
    }
    const bool hunt = doc.hunt().present();
    if (!o.summaryPath.empty()) {
        summary_ = std::make_unique<RunSummary>();
        // Made only for a run with a hunt; finish() fills in the hunt's results only where this
        // exists. It and the settings are in place before header() is called below.
        if (hunt) {
            summary_->hunt.emplace();
        }
        summary_->settings = settingsOf(o);
        summary_->settings.insert(summary_->settings.end(), landscape.begin(), landscape.end());
        if (const FileResult can = checkCanAppendSummary(o.summaryPath, summary_->header());
            !can.ok) {
            return can;
        }
    }
    if (!o.trajectoriesPath.empty()) {
        trajectories_ = std::make_unique<TrajectoryOutput>(o.trajectoriesPath, o.trajectoryEvery,
                                                           standardOutput_);
        if (const FileResult opened = trajectories_->open(); !opened.ok) {
            return opened;
        }
    }
    if (!o.eventsPath.empty()) {
        events_ = std::make_unique<EventsOutput>(o.eventsPath, standardOutput_);
        if (const FileResult opened = events_->open(); !opened.ok) {
            return opened;
        }
    }
    if (!o.stateHashPath.empty()) {
        stateHash_ = std::make_unique<OutputFile>(o.stateHashPath, "cannot write the state hash",
                                                  standardOutput_);
        if (const FileResult opened = stateHash_->open(); !opened.ok) {
            return opened;
        }
    }
    // The larger count wins: none in the options but two in the document gives columns for two.
    huntColumns_ = huntColumnsFor(hunt, std::max(o.predators, doc.hunt().predatorCount()));
    // Must follow the blocks above, which decide whether there is an events file or a summary to
    // use the recoveries.
    watchRecovery_ = hunt && (events_ || summary_);
    stats_ = std::make_unique<Statistics>(o.statsPath, standardOutput_);
    return stats_->open();
}

// Measuring the flock is skipped when no output needs it. Reads stats_, so it is valid only after
// prepare().
bool RunOutputs::measuring() const {
    return stats_->wanted() || keepSeries_ || watchRecovery_;
}

StatisticsSample RunOutputs::sampleAt(double seconds, const Simulation& doc) const {
    return {seconds, measureFlock(doc)};
}

void RunOutputs::record(const StatisticsSample& sample) {
    stats_->writeRow(sample);
    if (keepSeries_) {
        series_.push_back(sample);
    }
    watchRecovery(sample);
}

void RunOutputs::watchRecovery(const StatisticsSample& sample) {
    // Noted before the early return, because finish() also compares it when only the series is
    // kept.
    lastSampleSeconds_ = sample.timeSeconds;
    if (!watchRecovery_) {
        return;
    }
    const FlockStatistics& s = sample.statistics;
    eventLog_.sample(sample.timeSeconds, s.polarization, s.largestGroupShare);
    writeEvents();
}

// Called after each frame, not just on whole seconds, since the hunt hands over its events one
// frame at a time.
void RunOutputs::takeEvents(long long frame, const Simulation& doc) {
    eventLog_.frame(doc.hunt().frameEvents(), clock_.secondsAt(frame));
    writeEvents();
}

void RunOutputs::writeEvents() {
    // The rows are taken even without an events file, and then dropped; the log still supplies the
    // summary's recovery time.
    for (const EventRow& row : eventLog_.take()) {
        if (events_) {
            events_->write(row);
        }
    }
}

void RunOutputs::start(const Simulation& doc) {
    const std::string settings = settingsLine(options_, *doc.landscape());
    stats_->writeHeader(settings, huntColumns_);
    // The header goes out before the first sample, since record() can itself write event rows.
    if (events_) {
        events_->writeHeader(settings);
    }
    if (measuring()) {
        record(sampleAt(0.0, doc));
    }
    if (trajectories_) {
        trajectories_->writeHeader(settings);
        // A run of no frames has its last frame here, at frame 0.
        trajectories_->writeFrameIfDue(0, options_.frames == 0, 0.0, doc);
    }
}

void RunOutputs::afterFrame(long long frame, std::int64_t ticks, const Simulation& doc) {
    frame_ = frame;
    // The frame's events enter the log before the sample taken at the same moment.
    takeEvents(frame, doc);
    if (measuring() && clock_.passesWholeSecond(frame)) {
        record(sampleAt(clock_.secondsAt(frame), doc));
    }
    if (trajectories_) {
        // Converted to floating point before dividing, to keep the fraction: at 1000 ticks per
        // second, 1500 ticks are 1.5 seconds.
        const double time = static_cast<double>(ticks) / static_cast<double>(ticksPerSecond_);
        trajectories_->writeFrameIfDue(frame, frame == options_.frames, time, doc);
    }
}

FileResult RunOutputs::finish(const Simulation& doc, PendingFiles& files, const LockWait& wait) {
    const RunOptions& o = options_;
    const double endSeconds = clock_.secondsAt(frame_);
    // An exact comparison is enough: if the last frame was sampled, both times came from the same
    // clock_ call. A run ending at 10.5 seconds gets one more sample here, while one that ended on
    // a sampled second is not measured twice.
    if ((keepSeries_ || watchRecovery_) && lastSampleSeconds_ != endSeconds) {
        // Where the run ended, between whole seconds: for the chart, the summary and the
        // recoveries, not the statistics' rows.
        const StatisticsSample end = sampleAt(endSeconds, doc);
        if (keepSeries_) {
            series_.push_back(end);
        }
        watchRecovery(end);
    }
    // Follows the last sample, and the rows it leaves must be written before the events file is
    // finished below.
    eventLog_.end(endSeconds);
    writeEvents();
    std::optional<SummaryFile> summaryFile;
    if (summary_) {
        summaryFile.emplace(o.summaryPath, summary_->header());
        // Any wait for the lock happens here, before the other outputs are completed. If it fails,
        // no row has been added and no file put in place.
        if (const FileResult locked = summaryFile->lock(wait); !locked.ok) {
            return locked;
        }
    }
    if (const FileResult written = stats_->finish(files); !written.ok) {
        return written;
    }
    if (trajectories_) {
        if (const FileResult written = trajectories_->finish(files); !written.ok) {
            return written;
        }
    }
    if (events_) {
        if (const FileResult written = events_->finish(files); !written.ok) {
            return written;
        }
    }
    if (stateHash_) {
        // The hash is of the flock as the last frame left it.
        stateHash_->write(stateHashText(flockStateHash(doc)) + "\n");
        if (const FileResult written = stateHash_->finish(files); !written.ok) {
            return written;
        }
    }
    if (!savePath_.empty()) {
        if (const FileResult saved =
                files.add(savePath_, configurationText(captureFlock(doc)), kCannotSave);
            !saved.ok) {
            return saved;
        }
    }
    if (!o.chartPath.empty()) {
        // The chart path must be one chartFormatOf() recognises, as its result is dereferenced
        // here.
        const std::string picture = environment_.drawChart(
            series_, chartTitle(o, changedLandscape_), *chartFormatOf(o.chartPath));
        if (const FileResult drawn = files.add(o.chartPath, picture, kCannotDrawChart); !drawn.ok) {
            return drawn;
        }
    }
    // Every file is complete: the last moment a stop leaves them all as they were.
    if (wait.stopRequested && wait.stopRequested()) {
        // Returned as a failure, but runHeadless() looks at the stop signal first and reports the
        // stop instead of this text.
        return {false, "stopped before the files were put in place"};
    }
    if (summary_) {
        summary_->simulatedSeconds = endSeconds;
        // A summary path sets keepSeries_, so the series is there, including the end sample added
        // above.
        summary_->outcome = outcomeOf(series_);
        if (summary_->hunt) {
            const Hunt& hunt = doc.hunt();
            RunSummary::HuntOutcome& h = *summary_->hunt;
            h.attacks = hunt.attacks();
            h.catches = hunt.catches();
            // Without an attack there is no ratio, and the field is left as it was. Three catches
            // in twelve attacks give 0.25.
            if (hunt.attacks() > 0) {
                h.catchesPerAttack = static_cast<double>(hunt.catches()) / hunt.attacks();
            }
            // An empty list would divide by zero, so the mean is left alone then.
            if (const std::vector<float>& closest = hunt.closestApproaches(); !closest.empty()) {
                double sum = 0.0;
                for (const float d : closest) {
                    sum += d;
                }
                h.meanClosestApproach = sum / static_cast<double>(closest.size());
            }
            h.meanRecoverySeconds = eventLog_.recovery().meanRecoverySeconds();
        }
        // Before the files are put in place: a row that cannot be added is taken back whole,
        // and a rename is all that is left to them.
        if (const FileResult added = summaryFile->append(summary_->row(), wait); !added.ok) {
            return added;
        }
    }
    return files.putInPlace();
}

// Tells runHeadless() to send its closing line to standard error, so it does not mix with output
// rows. Valid only after prepare().
bool RunOutputs::takeStandardOutput() const {
    return stats_->toStandardOutput() || (trajectories_ && trajectories_->toStandardOutput()) ||
           (events_ && events_->toStandardOutput()) ||
           (stateHash_ && stateHash_->toStandardOutput());
}

std::string chartTitle(const RunOptions& options, const std::vector<Setting>& changedLandscape) {
    RunOptions defaults;
    // The title names the seed itself, so it is made equal here to keep it out of the differences.
    defaults.seed = options.seed;
    std::vector<Setting> differ = changed(settingsOf(defaults), settingsOf(options));
    if (options.hasHunt()) {
        // The hunt's settings are there only for a run with a hunt: each beside its default.
        RunOptions noHunt = options;
        // Only the hunt's own fields go back to their defaults; the copy keeps the rest.
        noHunt.predators = 0;
        noHunt.gusts.clear();
        noHunt.predatorsAt = RunOptions{}.predatorsAt;
        noHunt.hunt = HuntSettings{};
        const std::vector<Setting> hunt = changed(huntSettingsOf(noHunt), huntSettingsOf(options));
        // The defaults have no hunt, so every hunt setting was listed above as changed. They stand
        // last in settingsOf(), so cutting that many from the end removes exactly them: with two
        // other changes and five hunt settings, seven become two, and then only the hunt settings
        // that differ from their defaults are added back.
        differ.erase(differ.end() - static_cast<std::ptrdiff_t>(huntSettingsOf(options).size()),
                     differ.end());
        differ.insert(differ.end(), hunt.begin(), hunt.end());
    }
    differ.insert(differ.end(), changedLandscape.begin(), changedLandscape.end());
    const std::string settings = describe(differ);
    return "Volarium flock statistics, seed " + std::to_string(options.seed) + ": " +
           (settings.empty() ? "default settings" : settings);
}

}  // namespace volarium
