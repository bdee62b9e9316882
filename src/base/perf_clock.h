#pragma once

#include <cstdint>

#include "base/tick_source.h"

namespace volarium {

/// One elapsed-time measurement over a TickSource: each owner reads the time since its previous
/// step and restarts the clock after the step.
class PerfClock {
public:
    explicit PerfClock(const TickSource& source) : source_(&source) {}

    /// Reads the frequency and the starting count. False when the frequency could not be read;
    /// the clock then reports no time as usable (elapsed seconds are infinite).
    bool start();
    /// Seconds from the last start or restart to now.
    double elapsedSeconds();
    /// Takes a fresh reading as the new starting count.
    void restart() { lastCount_ = source_->now(); }

    std::int64_t frequency() const { return frequency_; }

private:
    const TickSource* source_;
    std::int64_t frequency_ = 0;  ///< counts per second
    std::int64_t lastCount_ = 0;  ///< count at the end of the owner's previous step
    std::int64_t nowCount_ = 0;   ///< count at the start of the owner's current step
};

}  // namespace volarium
