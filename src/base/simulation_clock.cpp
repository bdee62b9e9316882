/*
 * Derives simulation time as source ticks less the start and the summed pauses, a pause joining
 * that sum only on resuming.
 */
#include "base/simulation_clock.h"

namespace volarium {

SimulationClock::SimulationClock(const TickSource& source)
    : source_(&source), frequency_(source.frequency()), clockStart_(source.now()) {}

std::int64_t SimulationClock::milliseconds() const {
    if (frequency_ <= 0) {
        return 0;
    }
    return ticksToMilliseconds(source_->now() - clockStart_, frequency_);
}

void SimulationClock::updateSimulationClock() {
    if (!stopped_) {
        simulationTicks_ = source_->now() - pausedTicks_ - clockStart_;
    }
}

// Started at tick 0, paused at 100 and resumed at 150, pausedTicks_ becomes 50, so tick 170 reads
// as 120.
void SimulationClock::toggleRunning() {
    const std::int64_t now = source_->now();
    if (stopped_) {
        stopped_ = false;
        pausedTicks_ += now - pauseMoment_;
    } else {
        stopped_ = true;
        pauseMoment_ = now;
        // Uses the same reading as pauseMoment_, so time resumes from exactly this value.
        simulationTicks_ = now - pausedTicks_ - clockStart_;
    }
}

void SimulationClock::pauseIfRunning() {
    if (!stopped_) {
        toggleRunning();
    }
}

void SimulationClock::resumeIfStopped() {
    if (stopped_) {
        toggleRunning();
    }
}

}  // namespace volarium
