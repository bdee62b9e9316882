#pragma once

#include <cstdint>

namespace volarium {

/// The simulation's one random generator: non-negative values 0..32767, reduced by callers with
/// `r mod n`. A fixed linear congruential recurrence, so a seed gives the same sequence on every
/// machine and every run.
class Random {
public:
    static constexpr int kMax = 32767;

    explicit Random(std::uint32_t seed = 1) : state_(seed) {}

    void seed(std::uint32_t seed) { state_ = seed; }
    /// Where the sequence stands: the seed that would go on from here.
    std::uint32_t state() const { return state_; }
    /// The next value, 0..32767.
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fffu);
    }

private:
    std::uint32_t state_;
};

}  // namespace volarium
