#include "sim/flock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/tick_source.h"
#include "sim/flight_context.h"
#include "sim/frame_record.h"
#include "sim/hunt.h"

namespace volarium {
namespace {

/// A flock flown in a context put together by hand, with no simulation around it: what a flyer
/// reads is all in the context.
class HandMadeFlight : public ::testing::Test {
protected:
    ~HandMadeFlight() override {
        while (flock.count() > 0) {
            flock.removeLast();
        }
    }

    Flyer& add(float x, float y, float z) {
        Flyer& f = flock.append(std::make_unique<Flyer>(context, flock.count()));
        f.setPosition(x, y, z);
        f.setMotion(200.0f, 0.0f, 0.0f);
        return f;
    }

    static std::vector<int> indicesOf(std::span<const Flyer::Neighbour> near) {
        std::vector<int> indices;
        for (const Flyer::Neighbour& nb : near) {
            indices.push_back(nb.index);
        }
        return indices;
    }

    ManualTickSource ticks;
    FlyerAttributes attributes;
    BehaviourSwitches switches;
    Random random;
    SimulationClock clock{ticks};
    FlockGround ground;
    FrameRecord* record = nullptr;
    Flock flock{attributes, switches, ground};
    Hunt hunt{attributes, flock, ground};
    FlightContext context{attributes, switches, random, clock, ground, record, flock, hunt};
};

TEST_F(HandMadeFlight, NeighboursComeInIndexOrderAcrossTheWrapWithoutSelfOrTheFar) {
    add(1190, 0, 0);   // 0: the one asking
    add(0, 0, 0);      // 1: far
    add(-1190, 0, 0);  // 2: 20 away across the x wrap
    add(1190, 0, -5);  // 3: 5 away along z
    add(1150, 0, 0);   // 4: 40 away, beyond the radius below
    const std::span<const Flyer::Neighbour> near = flock.neighboursWithin(flock.flyer(0), 30.0f);
    EXPECT_EQ(indicesOf(near), (std::vector<int>{2, 3}));
    EXPECT_EQ(near[0].rel, (Point3{20, 0, 0}));
    EXPECT_FLOAT_EQ(near[0].dist, 20.0f);
    EXPECT_FLOAT_EQ(near[1].dist, 5.0f);
}

TEST_F(HandMadeFlight, InAStepFlyersAreSeenWhereLastFiledAndOutsideOneWhereTheyAre) {
    Flyer& asking = add(0, 0, 0);
    Flyer& other = add(10, 0, 0);
    flock.beginStep();
    other.setPosition(500, 0, 0);
    other.setMotion(120.0f, 45.0f, 0.0f);
    // Not yet filed: still at its old place with its old motion.
    EXPECT_EQ(indicesOf(flock.neighboursWithin(asking, 50.0f)), (std::vector<int>{1}));
    EXPECT_EQ(flock.motions()[1].speed, 200.0f);
    flock.refile(1);
    EXPECT_TRUE(flock.neighboursWithin(asking, 50.0f).empty());
    EXPECT_EQ(flock.motions()[1], other.motion());
    flock.endStep();

    other.setPosition(0, 0, 20);  // moved outside a step: found where it now is
    EXPECT_EQ(indicesOf(flock.neighboursWithin(asking, 50.0f)), (std::vector<int>{1}));
}

}  // namespace
}  // namespace volarium
