#pragma once

#include <atomic>
#include <cstdint>

namespace volarium {

/// A monotonic counter and its rate: the high-resolution timer the simulation measures time with.
class TickSource {
public:
    virtual ~TickSource() = default;
    /// Counts per second; 0 or less means the rate could not be read.
    virtual std::int64_t frequency() const = 0;
    /// The current count; never goes backwards.
    virtual std::int64_t now() const = 0;
};

/// Whole milliseconds in `ticks` counts at `frequency` (> 0) counts a second, truncated toward
/// zero. Split into whole seconds and the rest, so that no count a run can reach overflows: a
/// nanosecond counter would overflow `ticks * 1000` after 107 days.
constexpr std::int64_t ticksToMilliseconds(std::int64_t ticks, std::int64_t frequency) {
    return ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
}

/// Wall time from std::chrono::steady_clock, in nanoseconds.
class SteadyTickSource final : public TickSource {
public:
    std::int64_t frequency() const override { return 1'000'000'000; }
    std::int64_t now() const override;
};

/// A counter that moves only when told: for tests and for the headless mode's simulated time.
class ManualTickSource final : public TickSource {
public:
    explicit ManualTickSource(std::int64_t ticksPerSecond = 1'000'000)
        : frequency_(ticksPerSecond) {}

    std::int64_t frequency() const override { return frequency_; }
    std::int64_t now() const override { return now_; }

    void advanceTicks(std::int64_t ticks) { now_ += ticks; }
    /// Advances by whole ticks, rounded to the nearest.
    void advanceSeconds(double seconds);

private:
    std::int64_t frequency_;
    std::int64_t now_ = 0;
};

}  // namespace volarium
