#pragma once

#include <optional>
#include <vector>

namespace volarium {

/// How long the flock takes to come back after each attack and each gust: the time from the
/// disturbance's end until polarization and the largest group's share are both back within 10%
/// of their means over the 10 seconds before it began. Fed the disturbances as they start and
/// end and the statistics' samples in time order (the samples of a disturbance's end and later
/// are checked), it tells each recovery as the sample that shows it arrives.
class RecoveryWatch {
public:
    /// The seconds before a disturbance's start whose samples make its baseline.
    static constexpr double kBaselineSeconds = 10.0;
    /// How near its baseline mean each statistic must come, as a share of that mean.
    static constexpr double kTolerance = 0.1;

    enum class Cause { Attack, Gust };

    /// One disturbance and what became of it.
    struct Disturbance {
        Cause cause = Cause::Attack;
        int source = -1;  ///< the predator's index or the gust's
        int flyer = -1;   ///< the flyer attacked; -1 for a gust
        double start = 0.0;
        std::optional<double> end;          ///< while it lasts, none
        bool baseline = false;              ///< false when no sample came before its start
        double baselinePolarization = 0.0;  ///< the means over kBaselineSeconds before start
        double baselineShare = 0.0;
        std::optional<double> recoveredAt;  ///< the sample's time that showed the recovery
        /// Seconds from its end to its recovery, once both are known.
        std::optional<double> recoverySeconds() const {
            if (!end || !recoveredAt) {
                return std::nullopt;
            }
            return *recoveredAt - *end;
        }
    };

    /// A disturbance begins at `time`: its baseline is taken from the samples before it.
    void started(Cause cause, int source, int flyer, double time);
    /// The disturbance of `cause` from `source` that began last and has not ended ends at `time`;
    /// nothing when there is none.
    void ended(Cause cause, int source, double time);
    /// A sample at `time`, after every earlier one. Returns the indices (into disturbances()) of
    /// the disturbances it shows recovered, in the order they began.
    std::vector<std::size_t> sample(double time, double polarization, double largestGroupShare);

    const std::vector<Disturbance>& disturbances() const { return disturbances_; }
    /// The mean of every recovery time known; none when no disturbance has recovered.
    std::optional<double> meanRecoverySeconds() const;

private:
    struct Sample {
        double time;
        double polarization;
        double share;
    };
    std::vector<Sample> samples_;
    std::vector<Disturbance> disturbances_;
};

}  // namespace volarium
