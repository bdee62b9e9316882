#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

namespace volarium {

/// A one-line progress bar for a long run, for a person watching a terminal: frames done of all,
/// frames per second and the time left, redrawn in place a few times a second and cleared at the
/// end. Off, it writes nothing, so logs stay clean.
class ProgressBar {
public:
    /// How often the line is redrawn, at most.
    static constexpr double kRedrawSeconds = 0.25;
    static constexpr int kWidth = 79;

    ProgressBar(std::ostream& out, bool on, long long totalFrames)
        : out_(out), on_(on), total_(totalFrames) {}
    /// Clears the line.
    ~ProgressBar() { clear(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    /// `done` frames flown since the bar was made, on the wall clock. Off, it reads no clock.
    void update(long long done) {
        if (on_) {
            update(
                done,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
        }
    }
    /// `done` frames flown in `wallSeconds`: redrawn when the last drawing is old enough.
    void update(long long done, double wallSeconds) {
        if (on_ && wallSeconds >= nextRedraw_) {
            draw(done, wallSeconds);
        }
    }
    /// Takes the line away, once drawn.
    void clear();

    /// The line for `done` frames of `total` in `wallSeconds`, kWidth characters at most.
    static std::string line(long long done, long long total, double wallSeconds);

private:
    void draw(long long done, double wallSeconds);

    std::ostream& out_;
    bool on_;
    long long total_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    double nextRedraw_ = kRedrawSeconds;  ///< the first drawing waits, so short runs show none
    bool drawn_ = false;
};

}  // namespace volarium
