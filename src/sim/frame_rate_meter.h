#pragma once

#include <atomic>
#include <cstdint>

#include "base/tick_source.h"

namespace volarium {

/// Counts frames in windows of at least one second. The frame loop and the modal render thread
/// may both count and close windows, so every field is atomic.
class FrameRateMeter {
public:
    /// A window with fewer frames than this marks the frame rate as low.
    static constexpr int kLowFrameRate = 7;

    explicit FrameRateMeter(const TickSource& source);

    /// Measures on `source` from now on, in a fresh window; it must outlive the meter. Tests
    /// give it a clock they hold, so that the flock's size never depends on the machine's speed.
    /// Not while a render thread runs.
    void measureWith(const TickSource& source);

    void countFrame() { ++frameCounter_; }
    /// Frames drawn since the current window began.
    int frameCounter() const { return frameCounter_.load(); }
    /// Frames of the last completed window.
    int framesPerSecond() const { return framesPerSecond_.load(); }
    /// The last completed window counted fewer than 7 frames.
    bool lowFrameRate() const { return lowFrameRate_.load(); }
    void clearLowFrameRate() { lowFrameRate_ = false; }

    /// Whole milliseconds since the current window began; 0 when the tick rate is unknown, so a
    /// broken timer never divides by zero (the window then never closes).
    std::int64_t windowMilliseconds() const;
    /// Closes the window if it has lasted at least a second. True when it did.
    bool closeWindowIfDue();
    /// Closes the current window: records its count and the low-rate flag, opens the next one.
    void refreshFrameRate();
    /// Drops the current window's count and opens a new one now: after a time in which no frame
    /// could be drawn, which says nothing about the machine's speed.
    void restartWindow();

private:
    const TickSource* source_;
    std::atomic<int> frameCounter_{0};
    std::atomic<int> framesPerSecond_{0};
    std::atomic<bool> lowFrameRate_{false};
    std::atomic<std::int64_t> rateWindowStart_;
};

}  // namespace volarium
