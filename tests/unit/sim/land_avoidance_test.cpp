#include <functional>

#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FlockFixture;

/// Ground given by a height function, surface built.
class ShapedGround final : public Ground {
public:
    explicit ShapedGround(std::function<float(float x, float z)> height)
        : height_(std::move(height)) {}
    bool isBuilt() const override { return true; }
    bool isBelowGround(float x, float y, float z) const override { return height_(x, z) > y; }

private:
    std::function<float(float, float)> height_;
};

class LandAvoidance : public FlockFixture {
protected:
    ShapedGround flat{[](float, float) { return -300.0f; }};
    ShapedGround solid{[](float, float) { return 5000.0f; }};

    Flyer& flyLevelNorth(float y = 0) {
        Flyer& f = place(0, y, 0, 200, 0, 0);
        f.setRequested(222, 11, 3);
        return f;
    }
};

TEST_F(LandAvoidance, LevelFlightHighOverFlatGroundKeepsItsRequests) {
    doc.setGround(&flat);
    Flyer& f = flyLevelNorth();
    f.avoidLand();
    EXPECT_EQ(f.requested(), (Flyer::Motion{222, 11, 3}));
}

TEST_F(LandAvoidance, AboveTheCeilingItDives) {
    doc.setGround(&flat);
    Flyer& f = flyLevelNorth(301);
    f.avoidLand();
    EXPECT_FLOAT_EQ(f.requested().vHeading, -22.5f);
}

TEST_F(LandAvoidance, BoxedInOnAllSidesItClimbsAtSixty) {
    ShapedGround everywhere([](float, float) { return 5000.0f; });
    doc.setGround(&everywhere);
    Flyer& f = flyLevelNorth();
    f.avoidLand();
    EXPECT_FLOAT_EQ(f.requested().vHeading, 60);
    EXPECT_FLOAT_EQ(f.requested().hHeading, 11);  // no clear turn was found
}

TEST_F(LandAvoidance, ATowerNarrowerThanTheProbeIsSeenByTheCentrePoint) {
    // 20 units wide, 120 ahead: between the side points, which lie 50 to either side.
    ShapedGround tower([](float x, float z) {
        return (x > -10 && x < 10 && z < -110 && z > -130) ? 1000.0f : -300.0f;
    });
    doc.setGround(&tower);
    Flyer& f = flyLevelNorth();
    f.avoidLand();
    EXPECT_NE(f.requested().hHeading, 11);
    EXPECT_LT(f.requested().hHeading, -20);  // left turns are tried first
}

TEST_F(LandAvoidance, AWallAheadTurnsLeftFirstByTwentyMoreThanTheClearProbe) {
    ShapedGround wall([](float, float z) { return z < -140 ? 1000.0f : -300.0f; });
    doc.setGround(&wall);
    Flyer& f = flyLevelNorth();
    f.avoidLand();
    const float h = f.requested().hHeading;
    EXPECT_LT(h, -20);
    EXPECT_EQ(static_cast<int>(h) % 6, -2);  // -6i - 20
    EXPECT_FLOAT_EQ(f.requested().vHeading, 3);
}

TEST_F(LandAvoidance, InACanyonEndingInACliffItClimbsStraightUp) {
    // Walls 100 to either side and a cliff 190 ahead, their tops at -50, the flyer at -100: every
    // turn meets a wall, but climbing also shortens the probe's reach, and at 3 x 11 degrees it
    // stops 188.7 ahead, short of the cliff, with the side points over the canyon floor.
    ShapedGround canyon(
        [](float x, float z) { return (z < -190 || x > 100 || x < -100) ? -50.0f : -300.0f; });
    doc.setGround(&canyon);
    Flyer& f = flyLevelNorth(-100);
    f.avoidLand();
    EXPECT_FLOAT_EQ(f.requested().vHeading, 33);
    EXPECT_FLOAT_EQ(f.requested().hHeading, 11);
}

TEST_F(LandAvoidance, CrossBarsShowEveryProbe) {
    doc.setGround(&flat);
    doc.switches().showLandAvoidance = true;
    Flyer& f = flyLevelNorth();
    f.avoidLand();
    // 100..150 by 10, 175..250 by 25, 300..500 by 50: 15 probes, one bar each.
    ASSERT_EQ(record.lines.size(), 15u);
    const auto& bar = record.lines[0];
    EXPECT_NEAR(bar.from.x, -50, 1e-3);
    EXPECT_NEAR(bar.to.x, 50, 1e-3);
    EXPECT_NEAR(bar.from.z, -100, 1e-3);
    EXPECT_EQ(bar.colour, Point3(1, 0, 0));

    record.lines.clear();
    doc.attributes().collisionDistance = 251;  // the first probe would lie beyond 500
    f.avoidLand();
    EXPECT_TRUE(record.lines.empty());
}

TEST_F(LandAvoidance, AHeadingFarBeyondAHalfTurnIsLookedAlongAtOnce) {
    // Boxed in, every side probe is tried: stepping such headings one turn at a time into range
    // would take millions of steps for each, or never end.
    doc.setGround(&solid);
    for (const float h : {2147483647.0f, -2147483647.0f, 1e30f, -1e30f}) {
        SCOPED_TRACE(h);
        Flyer& f = place(0, 0, 0, 200, h, 0);
        f.avoidLand();
        EXPECT_FLOAT_EQ(f.requested().vHeading, 60);
        EXPECT_EQ(f.requested().hHeading, h);
    }
}

TEST_F(LandAvoidance, OnlyWhileTheLandscapeIsBuilt) {
    doc.switches() = BehaviourSwitches{};
    doc.switches().cohesionOn = doc.switches().alignmentOn = false;
    doc.switches().showLandAvoidance = true;
    Flyer& f = flyLevelNorth(299);
    ticks.advanceSeconds(0.1);
    doc.advanceFrame(&record);
    EXPECT_TRUE(record.lines.empty());  // no ground: no probes, no bars
    EXPECT_LT(f.position().y, 300);
}

}  // namespace
}  // namespace volarium
