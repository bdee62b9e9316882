/*
 * Keeps recent samples and a list of disturbances, and matches each new sample against the
 * baselines of those that have ended. A baseline is fixed when its disturbance starts, so earlier
 * samples must already have been fed in. Disturbances are never removed, which keeps the indices
 * returned by sample valid.
 */
#include "stats/recovery_watch.h"

#include <cmath>

namespace volarium {

namespace {

// The margin scales with the mean: 0.8 accepts about 0.72 to 0.88, while a mean of 0 accepts only
// 0.
bool near(double value, double mean) {
    return std::fabs(value - mean) <= RecoveryWatch::kTolerance * std::fabs(mean);
}

}  // namespace

void RecoveryWatch::started(Cause cause, int source, int flyer, double time) {
    Disturbance d;
    d.cause = cause;
    d.source = source;
    d.flyer = flyer;
    d.start = time;
    double polarization = 0.0, share = 0.0;
    int count = 0;
    for (const Sample& s : samples_) {
        // For a start at 25 s this takes samples from 15 s up to, but not including, 25 s.
        if (s.time < time && s.time >= time - kBaselineSeconds) {
            polarization += s.polarization;
            share += s.share;
            ++count;
        }
    }
    // Without samples there is no mean to return to, and sample passes over the disturbance for
    // good.
    if (count > 0) {
        d.baseline = true;
        d.baselinePolarization = polarization / count;
        d.baselineShare = share / count;
    }
    disturbances_.push_back(d);
}

void RecoveryWatch::ended(Cause cause, int source, double time) {
    // Searched newest first, because one source may have several disturbances in the list.
    for (auto d = disturbances_.rbegin(); d != disturbances_.rend(); ++d) {
        if (d->cause == cause && d->source == source && !d->end) {
            d->end = time;
            return;
        }
    }
}

std::vector<std::size_t> RecoveryWatch::sample(double time, double polarization,
                                               double largestGroupShare) {
    // Only the baselines' window need be kept: every later disturbance starts after this sample.
    std::erase_if(samples_, [time](const Sample& s) { return s.time < time - kBaselineSeconds; });
    samples_.push_back({time, polarization, largestGroupShare});
    std::vector<std::size_t> recovered;
    for (std::size_t k = 0; k < disturbances_.size(); ++k) {
        Disturbance& d = disturbances_[k];
        // Both statistics must be back in the same sample. One taken exactly at the end counts,
        // giving a recovery of 0 s, and the recoveredAt test reports each disturbance once.
        if (d.baseline && d.end && !d.recoveredAt && time >= *d.end &&
            near(polarization, d.baselinePolarization) &&
            near(largestGroupShare, d.baselineShare)) {
            d.recoveredAt = time;
            recovered.push_back(k);
        }
    }
    return recovered;
}

std::optional<double> RecoveryWatch::meanRecoverySeconds() const {
    double sum = 0.0;
    int count = 0;
    for (const Disturbance& d : disturbances_) {
        if (const std::optional<double> seconds = d.recoverySeconds()) {
            sum += *seconds;
            ++count;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return sum / count;
}

}  // namespace volarium
