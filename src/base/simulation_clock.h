#pragma once

#include <atomic>
#include <cstdint>

#include "base/tick_source.h"

namespace volarium {

/// The document's time base: wall milliseconds since start (what the rules call clock()) and
/// the simulation time that excludes pauses. The frame loop and the modal render thread both
/// update it, so its state is atomic.
class SimulationClock {
public:
    explicit SimulationClock(const TickSource& source);

    const TickSource& source() const { return *source_; }
    /// Counts per second of the source; 0 when unknown.
    std::int64_t frequency() const { return frequency_; }
    bool frequencyKnown() const { return frequency_ > 0; }

    /// Wall-clock milliseconds since the clock was made. Never processor time.
    std::int64_t milliseconds() const;

    /// Running time of the simulation in ticks, pauses excluded.
    std::int64_t simulationTicks() const { return simulationTicks_.load(); }
    std::int64_t pausedTicks() const { return pausedTicks_.load(); }
    bool stopped() const { return stopped_.load(); }

    /// The simulation time of this moment, ticks: what simulationTicks will read once brought
    /// up, without bringing it up.
    std::int64_t simulationTicksNow() const {
        return stopped_.load() ? simulationTicks_.load()
                               : source_->now() - pausedTicks_.load() - clockStart_;
    }
    /// Brings simulationTicks up to now unless stopped.
    void updateSimulationClock();
    /// Start/Stop: pausing freezes the simulation time, resuming adds the pause to pausedTicks.
    void toggleRunning();
    void pauseIfRunning();
    void resumeIfStopped();

private:
    const TickSource* source_;
    std::int64_t frequency_;
    std::int64_t clockStart_;
    std::atomic<std::int64_t> simulationTicks_{0};
    std::atomic<std::int64_t> pausedTicks_{0};
    std::atomic<std::int64_t> pauseMoment_{0};
    std::atomic<bool> stopped_{false};
};

}  // namespace volarium
