/*
 * Steps single flyers by hand and checks how they turn and speed up towards the requested motion,
 * move, wrap at the world's edges and beat their wings. Time is a tick source that a test advances
 * before calling move(), which works out the elapsed step itself; steer() is also called directly
 * with a step in seconds. Wing beats follow the simulation clock, which is updated before the
 * move.
 */
#include <cmath>

#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FlockFixture;

class FlyerMotion : public FlockFixture {
protected:
    /// Lets `seconds` pass and moves the flyer once.
    void stepAfter(Flyer& f, double seconds) {
        ticks.advanceSeconds(seconds);
        f.move();
    }
};

struct TurnCase {
    float from, requested, want;
};

// The gap is folded to the shorter way before a fifth of it is closed: from -170 to 170, 340
// becomes -20, the step is -4 and the heading -174.
TEST_F(FlyerMotion, SteeringTurnsTheShortWayRound) {
    const TurnCase cases[] = {
        {-170, 170, -174},  // through -180, 20 degrees, not through 0
        {170, -170, 174},
        {10, 50, 18},
        {0, 180, 36},
    };
    for (const auto& c : cases) {
        Flyer& f = place(0, 0, 0, 200, c.from);
        f.setRequested(200, c.requested, 0);
        f.steer(0.1);  // closes 2 x 0.1 of the gap
        EXPECT_NEAR(f.motion().hHeading, c.want, 1e-3) << c.from << " -> " << c.requested;
    }
}

TEST_F(FlyerMotion, SpeedGapShrinksByRateTimesStep) {
    Flyer& f = place(0, 0, 0, 200);
    f.setRequested(300, 0, 0);
    f.steer(0.1);
    EXPECT_NEAR(f.requested().speed - f.motion().speed, 80.0, 1e-3);
}

TEST_F(FlyerMotion, FixedSpeedHoldsTheMiddleOfTheLimitsEvenWhenStopped) {
    doc.switches().fixedSpeed = true;
    Flyer& f = place(0, 0, 0, 170);
    f.setRequested(290, 0, 0);
    stepAfter(f, 0.05);
    EXPECT_FLOAT_EQ(f.motion().speed, 225.0f);

    // When stopped, the step counts as 0 and steering could not lift 170, so the speed has to be
    // set outright.
    f.setMotion(170, 0, 0);
    doc.clock().toggleRunning();
    stepAfter(f, 0.05);
    EXPECT_FLOAT_EQ(f.motion().speed, 225.0f);
}

TEST_F(FlyerMotion, StepsLongerThanThreeTenthsOfASecondAreNotApplied) {
    Flyer& f = place(0, 0, 0, 200, 90);
    f.setRequested(250, 120, 10);
    // The refused step must still be used up: carried over, its 0.31 s would make the next one
    // 0.61 s, and that would be refused too.
    stepAfter(f, 0.31);
    EXPECT_EQ(f.position(), Point3(0, 0, 0));
    EXPECT_EQ(f.motion(), (Flyer::Motion{200, 90, 0}));

    stepAfter(f, 0.3);  // the clock restarted, so this step is exactly 0.3 s and is applied
    EXPECT_GT(f.position().x, 55.0f);
    EXPECT_NEAR(f.motion().speed, 200 + 50 * 0.6, 1e-3);
    EXPECT_NEAR(f.motion().hHeading, 90 + 30 * 0.6, 1e-3);
}

TEST_F(FlyerMotion, MovesAlongItsHeadingByElapsedTime) {
    Flyer& f = place(100, 0, 100, 200, 90);
    stepAfter(f, 0.1);
    EXPECT_NEAR(f.position().x, 120, 1e-3);
    EXPECT_NEAR(f.position().z, 100, 1e-3);
    // Facing follows the flight path.
    EXPECT_NEAR(f.direction().x, 200, 1e-3);
}

TEST_F(FlyerMotion, StoppedFlyersHoldStillButStillFaceTheirHeadings) {
    Flyer& f = place(5, 6, 7, 200, 0);
    f.setMotion(200, 90, 0);  // facing not yet refreshed
    f.setRequested(300, 90, 0);
    doc.clock().toggleRunning();
    stepAfter(f, 0.1);
    EXPECT_EQ(f.position(), Point3(5, 6, 7));
    EXPECT_FLOAT_EQ(f.motion().speed, 200);  // dt counts as 0: no change
    EXPECT_NEAR(f.direction().x, 200, 1e-3);
    EXPECT_NEAR(f.direction().z, 0, 1e-2);
}

TEST_F(FlyerMotion, CrossingTheEdgeContinuesFromTheOtherSide) {
    Flyer& f = place(1195, 0, 0, 200, 90);
    // 1195 plus 20 is 1215, past the edge at 1200; less the width of 2400 that gives -1185.
    stepAfter(f, 0.1);
    EXPECT_NEAR(f.position().x, -1185, 1e-2);
}

TEST_F(FlyerMotion, VerticalWrapOnlyWithoutABuiltLandscape) {
    // Straight up, 295 plus 20 is 315; the top is at 300 and the height 600, hence -285.
    Flyer& f = place(0, 295, 0, 200, 0, 90);
    stepAfter(f, 0.1);
    EXPECT_NEAR(f.position().y, -285, 0.1);

    test::FlatGround ground;
    doc.setGround(&ground);
    Flyer& g = place(0, 295, 0, 200, 0, 90);
    stepAfter(g, 0.1);
    EXPECT_NEAR(g.position().y, 315, 0.1);
}

TEST_F(FlyerMotion, WingsBeatWithSimulationTimeAndPauseWithTheClock) {
    Flyer& f = place(0, 0, 0);
    EXPECT_EQ(f.wingRoll(), 0.0f);  // level until the first beat
    ticks.advanceSeconds(0.2);
    doc.clock().updateSimulationClock();
    f.move();

    // p runs over 0 to 999 in one beat, about 667 ms. With a phase of 0, 200 ms gives p = 300 and
    // a roll near 23.8.
    const double t = 200.0 + f.wingPhase();
    const double p = std::fmod(std::trunc(t * 1.5), 1000.0);
    const double want = 25.0 * std::sin(p * 0.006283185306859627);
    EXPECT_NEAR(f.wingRoll(), want, 1e-4);
    EXPECT_EQ(f.pose().wingRoll, f.wingRoll());

    // Paused: the wings keep their pose; the beat resumes from the same simulation time.
    doc.clock().toggleRunning();
    ticks.advanceSeconds(0.2);
    doc.clock().updateSimulationClock();
    f.move();
    EXPECT_NEAR(f.wingRoll(), want, 1e-4);
    // The 0.2 s spent paused must not count on resuming, or t would grow by 200 and the roll would
    // jump.
    doc.clock().toggleRunning();
    doc.clock().updateSimulationClock();
    f.move();
    EXPECT_NEAR(f.wingRoll(), want, 1e-4);
}

}  // namespace
}  // namespace volarium
