#pragma once

#include <gtest/gtest.h>

#include "base/simulation_clock.h"
#include "base/tick_source.h"
#include "land/landscape.h"

namespace volarium::test {

/// A landscape with a hand-driven clock.
class LandscapeFixture : public ::testing::Test {
protected:
    ManualTickSource ticks{1000};
    SimulationClock clock{ticks};
    Random random;
    Landscape land{random, clock, 7};

    /// A flat, still, structure-free Green landscape: a blank sheet for hand-made heights.
    void makePlain() {
        land.selectStyle(TerrainStyle::Green);
        land.selectStructure(StructureLayout::None);
        land.flattenHeightmap();
    }

    static float yOf(double height) { return static_cast<float>(height * 25.0 - 300.0); }
    /// World x of grid column c (or z of grid row), fractions allowed.
    static float at(double gridIndex) {
        return static_cast<float>(gridIndex * 2400.0 / 11.0 - 1200.0);
    }
};

}  // namespace volarium::test
