#pragma once

#include <cmath>

namespace volarium {

/// The clock a run's statistics and events are read on: frame f of a time step dt ends at f x dt
/// seconds, the product rounded once, so frame 30 of a 1/30 s step ends at 1 s exactly. The
/// flock's own clock adds a whole number of ticks a frame, each step rounded to a tick, and that
/// sum may fall just short of a whole second (30 x 33,333,333 ns) and pass it a frame late.
class FrameClock {
public:
    explicit FrameClock(double step) : step_(step) {}

    /// A time step of `step` from frame `frame` on; the frames until then keep their times.
    void changeStep(long long frame, double step) {
        startSeconds_ = secondsAt(frame);
        startFrame_ = frame;
        step_ = step;
    }
    /// Simulated seconds where frame `frame` ends; frame 0 is the set-up.
    double secondsAt(long long frame) const {
        return startSeconds_ + static_cast<double>(frame - startFrame_) * step_;
    }
    /// True when frame `frame` ends in a later whole second than the frame before it.
    bool passesWholeSecond(long long frame) const {
        return std::floor(secondsAt(frame)) > std::floor(secondsAt(frame - 1));
    }

private:
    double step_;
    double startSeconds_ = 0.0;
    long long startFrame_ = 0;
};

}  // namespace volarium
