/*
 * Turns tick counts into seconds; start must run first to load the frequency.
 */
#include "base/perf_clock.h"

#include <limits>

namespace volarium {

bool PerfClock::start() {
    frequency_ = source_->frequency();
    lastCount_ = source_->now();
    return frequency_ > 0;
}

double PerfClock::elapsedSeconds() {
    nowCount_ = source_->now();
    // Also holds before start, when the frequency is still 0.
    if (frequency_ <= 0) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(nowCount_ - lastCount_) / static_cast<double>(frequency_);
}

}  // namespace volarium
