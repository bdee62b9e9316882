#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_result.h"
#include "run/run_options.h"
#include "stats/statistics_series.h"

namespace volarium {

/// One run as one CSV row of a summary file that many runs append to (a parameter sweep): the
/// seed and every setting, the landscape's included, the simulated seconds, and for each
/// statistic its final value and its mean over the run's second half.
struct RunSummary {
    std::vector<Setting> settings;
    double simulatedSeconds = 0.0;
    StatisticsOutcome outcome;

    /// What a run with predators or gusts adds at the end of its row; each empty when there is
    /// nothing to take it from.
    struct HuntOutcome {
        int attacks = 0;  ///< begun, where the run ended
        int catches = 0;
        std::optional<double> catchesPerAttack;
        std::optional<double> meanClosestApproach;  ///< over the attacks ended, world units
        std::optional<double> meanRecoverySeconds;  ///< over the attacks and gusts recovered from
    };
    /// Only for a run with predators or gusts: the columns attacks_final, catches_final,
    /// catches_per_attack, mean_closest_approach and mean_recovery_s.
    std::optional<HuntOutcome> hunt;

    /// The column names, without line end, in one style: "flocking_radius".
    std::string header() const;
    /// The values, without line end; each setting as quotedValue writes it.
    std::string row() const;
};

/// What a summary that cannot be added says it could not do, after the file's name.
inline constexpr std::string_view kCannotAddSummary = "cannot add the summary";

/// Whether a SummaryFile could add to `path` now: a file that can be made, or one that can be
/// written to, begins with `header` and ends with a whole row (or the header alone); or a device,
/// pipe or socket that may be written, which takes the header and the row as a new file would.
/// Leaves nothing behind.
FileResult checkCanAppendSummary(const std::string& path, const std::string& header);

/// How a run waits for another run's lock on a summary file.
struct LockWait {
    /// Said once, when the lock is still held by another process after `patience`.
    std::function<void(const std::string& message)> say;
    /// True when the run is asked to stop: it then stops waiting.
    std::function<bool()> stopRequested;
    std::chrono::milliseconds patience{3000};
};

/// A summary file that many runs append to, each holding an advisory lock on the whole file from
/// lock() to the end of append(), so that no row is ever interleaved or lost. fcntl locks, unlike
/// flock, also hold between the machines of a cluster sharing the file over NFS.
class SummaryFile {
public:
    SummaryFile(std::string path, std::string header);
    ~SummaryFile();
    SummaryFile(const SummaryFile&) = delete;
    SummaryFile& operator=(const SummaryFile&) = delete;

    /// Takes the lock and checks the file as checkCanAppendSummary does; when there is no file
    /// yet, only checks that one can be made. Fails when asked to stop while waiting.
    FileResult lock(const LockWait& wait = {});
    /// Appends `row`, and first the header to an empty file or a line break after a last row
    /// that has none; then lets the lock go. A new file is made whole, holding the header and
    /// the row, or not at all; a failed write to an old one is undone.
    FileResult append(const std::string& row, const LockWait& wait = {});

private:
    FileResult lockExisting(const LockWait& wait);
    FileResult failed(const std::string& why) const;

    std::string path_;
    std::string header_;
    int fd_ = -1;         ///< the locked file; -1 while there is none
    std::string before_;  ///< what must go before the row: header, line break or nothing
    long long size_ = 0;  ///< the file's size when locked
};

/// Locks `path`, appends `row` and lets go: SummaryFile for a single row.
FileResult appendSummary(const std::string& path, const std::string& header, const std::string& row,
                         const LockWait& wait = {});

}  // namespace volarium
