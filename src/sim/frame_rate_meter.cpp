/*
 * Elapsed ticks decide when a window is due, and closing it publishes the frame count and low-rate
 * flag before counting restarts.
 */
#include "sim/frame_rate_meter.h"

namespace volarium {

FrameRateMeter::FrameRateMeter(const TickSource& source)
    : source_(&source), rateWindowStart_(source.now()) {}

std::int64_t FrameRateMeter::windowMilliseconds() const {
    const std::int64_t frequency = source_->frequency();
    if (frequency <= 0) {
        return 0;
    }
    return ticksToMilliseconds(source_->now() - rateWindowStart_, frequency);
}

bool FrameRateMeter::closeWindowIfDue() {
    if (windowMilliseconds() < 1000) {
        return false;
    }
    refreshFrameRate();
    return true;
}

void FrameRateMeter::refreshFrameRate() {
    // Read once, so rate and flag come from the same count; it is stored unscaled, so 30 frames in
    // 1500 ms give 30.
    const int frames = frameCounter_.load();
    framesPerSecond_ = frames;
    lowFrameRate_ = frames < kLowFrameRate;
    frameCounter_ = 0;
    rateWindowStart_ = source_->now();
}

void FrameRateMeter::measureWith(const TickSource& source) {
    source_ = &source;
    // The old start tick means nothing on the new source's scale.
    restartWindow();
}

void FrameRateMeter::restartWindow() {
    frameCounter_ = 0;
    rateWindowStart_ = source_->now();
}

}  // namespace volarium
