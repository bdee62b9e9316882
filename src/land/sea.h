#pragma once

#include "base/random.h"
#include "land/landscape_types.h"

namespace volarium {

/// The coastline's waves: grid rows 4..11 drift at random every ninth step while the simulation
/// runs; row 3, the beach line, stays at 0.
class Sea {
public:
    /// Lowest and highest sea height, height units (y = -350 and -275).
    static constexpr double kLowest = -2.0;
    static constexpr double kHighest = 1.0;
    /// Steps per change of the waves.
    static constexpr int kCycle = 9;

    /// One step: on the first of every nine, unless `stopped`, moves the waves; always counts.
    void step(HeightGrid& heights, Random& random, bool stopped);
    /// 0..8; the waves move on the step taken at 0.
    int counter() const { return counter_; }

private:
    int counter_ = 0;
};

}  // namespace volarium
