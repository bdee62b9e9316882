#include "sim/frame_rate_meter.h"

namespace volarium {

FrameRateMeter::FrameRateMeter(const TickSource& source)
    : source_(&source), rateWindowStart_(source.now()) {}

std::int64_t FrameRateMeter::windowMilliseconds() const {
    const std::int64_t frequency = source_->frequency();
    if (frequency <= 0) {
        return 0;
    }
    return (source_->now() - rateWindowStart_) * 1000 / frequency;
}

bool FrameRateMeter::closeWindowIfDue() {
    if (windowMilliseconds() < 1000) {
        return false;
    }
    refreshFrameRate();
    return true;
}

void FrameRateMeter::refreshFrameRate() {
    const int frames = frameCounter_.load();
    framesPerSecond_ = frames;
    lowFrameRate_ = frames < kLowFrameRate;
    frameCounter_ = 0;
    rateWindowStart_ = source_->now();
}

}  // namespace volarium
