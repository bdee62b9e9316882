#pragma once

#include <cstdint>
#include <vector>

#include "stats/flock_statistics.h"

namespace volarium {

/// The flock's statistics at one moment of a run.
struct StatisticsSample {
    double timeSeconds = 0.0;
    FlockStatistics statistics;
};

/// A run's statistics in time order: the start, each whole simulated second, and where it ends.
using StatisticsSeries = std::vector<StatisticsSample>;

/// Tells when a simulated clock passes into a later whole second: the moments the window's
/// statistics are measured at. A stopped clock passes none. A run of fixed steps reads its
/// seconds off a FrameClock instead.
class WholeSecondTicker {
public:
    /// Counts from `ticks`, within whose second nothing is due.
    WholeSecondTicker(std::int64_t ticksPerSecond, std::int64_t ticks = 0)
        : ticksPerSecond_(ticksPerSecond), lastSecond_(ticks / ticksPerSecond) {}
    /// True the first time `ticks` lies in a later whole second than any before.
    bool passed(std::int64_t ticks) {
        const std::int64_t second = ticks / ticksPerSecond_;
        if (second <= lastSecond_) {
            return false;
        }
        lastSecond_ = second;
        return true;
    }

private:
    std::int64_t ticksPerSecond_;
    std::int64_t lastSecond_;
};

/// What a run's statistics came to, per statistic in kStatisticFields' order: its value where the
/// run ended, and its mean over the samples of the run's second half (the end's alone when the
/// run took no time).
struct StatisticsOutcome {
    std::vector<double> final;
    std::vector<double> secondHalfMean;
};

/// The outcome of `series`, whose last sample is where the run ended; empty for an empty series.
StatisticsOutcome outcomeOf(const StatisticsSeries& series);

}  // namespace volarium
