/*
 * Reduces a run's samples to an end value and a second-half mean for each field, in
 * kStatisticFields' order.
 */
#include "stats/statistics_series.h"

#include <cstddef>

namespace volarium {

StatisticsOutcome outcomeOf(const StatisticsSeries& series) {
    StatisticsOutcome outcome;
    if (series.empty()) {
        return outcome;
    }
    const double half = series.back().timeSeconds / 2.0;
    for (const StatisticField& field : kStatisticFields) {
        double sum = 0.0;
        std::size_t count = 0;
        for (const StatisticsSample& sample : series) {
            // With an end time of zero or more the last sample passes, so count is at least 1.
            // Ending at 3.5 s, half is 1.75 and the samples from 2 s on count.
            if (sample.timeSeconds >= half) {
                sum += field.value(sample.statistics);
                ++count;
            }
        }
        outcome.final.push_back(field.value(series.back().statistics));
        outcome.secondHalfMean.push_back(sum / static_cast<double>(count));
    }
    return outcome;
}

}  // namespace volarium
