#pragma once

#include <gtest/gtest.h>

#include "base/ground.h"
#include "sim/flyer.h"
#include "sim/frame_record.h"
#include "sim/simulation.h"
#include "sim/windowless_flight.h"

namespace volarium::test {

/// A flock flown without a window on a hand-driven clock of microseconds, with flyers placed
/// by hand and a record for the frames that keep one.
class FlockFixture : public ::testing::Test {
protected:
    WindowlessFlight flight{1'000'000};
    ManualTickSource& ticks = flight.ticks;
    Simulation& doc = flight.doc;
    /// Lines the rules draw outside a frame, and the record of a frame that keeps one.
    FrameRecord record;

    FlockFixture() { doc.setLineRecord(&record); }

    /// Appends a flyer at (x, y, z) with the given motion; its requests equal its motion.
    Flyer& place(float x, float y, float z, float speed = 200.0f, float hHeading = 0.0f,
                 float vHeading = 0.0f) {
        Flyer& f = doc.appendFlyer();
        f.setPosition(x, y, z);
        f.setMotion(speed, hHeading, vHeading);
        f.setRequested(speed, hHeading, vHeading);
        return f;
    }
};

/// A ground that is either absent or everywhere below y = floor.
class FlatGround final : public Ground {
public:
    explicit FlatGround(float floor = -300.0f) : floor_(floor) {}
    bool isBuilt() const override { return true; }
    bool isBelowGround(float, float y, float) const override { return y < floor_; }

private:
    float floor_;
};

}  // namespace volarium::test
