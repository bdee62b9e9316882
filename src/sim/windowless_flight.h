#pragma once

#include <cstdint>
#include <functional>

#include "base/tick_source.h"
#include "sim/frame_record.h"
#include "sim/simulation.h"

namespace volarium {

/// A flock flown on simulated time without a window: the one way a headless run, the benchmarks,
/// the tests and the fuzz checks fly it. Each frame moves the clock on by its time step, then runs
/// one idle pass: the per-idle step, the frame (recorded when asked) and the frame's end.
struct WindowlessFlight {
    /// Simulated time runs in nanoseconds, unless a test asks for other ticks.
    static constexpr std::int64_t kTicksPerSecond = 1'000'000'000;

    explicit WindowlessFlight(std::int64_t ticksPerSecond = kTicksPerSecond)
        : ticks(ticksPerSecond) {}

    ManualTickSource ticks;
    Simulation doc{ticks};

    /// One frame `dt` simulated seconds after the last. No frame rate is measured: the automatic
    /// cut guards a window's frame rate, and a run on simulated time has none, so a long time
    /// step never reads as a slow machine.
    void frame(double dt, FrameRecord* record = nullptr) {
        ticks.advanceSeconds(dt);
        doc.idlePass([&] { doc.advanceFrame(record); }, FrameRateUpkeep::None);
    }
    /// One frame as `frame` flies it, with `beforeMove` run in its idle pass just before the
    /// flock moves, where the window places its camera.
    void frame(double dt, FrameRecord& record, const std::function<void()>& beforeMove) {
        ticks.advanceSeconds(dt);
        doc.idlePass(
            [&] {
                beforeMove();
                doc.advanceFrame(&record);
            },
            FrameRateUpkeep::None);
    }
    /// Simulated seconds since the flight began.
    double simulatedSeconds() const {
        return static_cast<double>(ticks.now()) / static_cast<double>(ticks.frequency());
    }
};

}  // namespace volarium
