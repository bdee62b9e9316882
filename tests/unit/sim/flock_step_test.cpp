#include "support/fake_shell.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FakeShell;
using test::FlockFixture;

class FlockStep : public FlockFixture {
protected:
    FakeShell shell;

    void SetUp() override {
        doc.setShell(&shell);
        doc.setSeedSource([] { return 1234u; });
    }

    /// Idle passes at `fps` frames a second for `seconds`, as the frame loop runs them.
    void fly(double seconds, int fps) {
        for (int frame = 0; frame < static_cast<int>(seconds * fps); ++frame) {
            ticks.advanceSeconds(1.0 / fps);
            doc.idlePass([this] { doc.advanceFrame(); }, FrameRateUpkeep::CountAndClose);
        }
    }

    /// Makes the last frame-rate window a slow one (fewer than 7 frames in a second).
    void slowSecond() {
        ticks.advanceSeconds(1.0);
        doc.refreshFrameRate();
    }
};

TEST_F(FlockStep, EachLoopEndsItsFramesAsItsUpkeepSays) {
    doc.setUpScene();
    const struct {
        FrameRateUpkeep upkeep;
        int countedAfterHalfASecond;
        int ratesShownAfterASecond;
    } loops[] = {
        {FrameRateUpkeep::None, 0, 0},           // a headless run: no frame rate at all
        {FrameRateUpkeep::Count, 30, 0},         // the render thread after an idle pass
        {FrameRateUpkeep::CountAndClose, 30, 1}  // the window's frame loop
    };
    for (const auto& loop : loops) {
        doc.frameRate().restartWindow();
        shell.ratesShown.clear();
        const std::int64_t simulatedBefore = doc.clock().simulationTicks();
        const std::int64_t ticksBefore = ticks.now();
        int passes = 0;
        for (int frame = 0; frame < 61; ++frame) {
            ticks.advanceSeconds(1.0 / 60.0);
            doc.idlePass([&] { ++passes; }, loop.upkeep);
            if (frame == 29) {
                EXPECT_EQ(doc.frameRate().frameCounter(), loop.countedAfterHalfASecond);
            }
        }
        EXPECT_EQ(passes, 61);
        EXPECT_EQ(shell.ratesShown.size(), static_cast<std::size_t>(loop.ratesShownAfterASecond));
        // The simulation clock keeps up with the ticks in every loop.
        EXPECT_EQ(doc.clock().simulationTicks() - simulatedBefore, ticks.now() - ticksBefore);
    }
}

TEST_F(FlockStep, SetUpMakesTheFirstFlockOnceAtRandomPlaces) {
    doc.setUpScene();
    ASSERT_EQ(doc.flyerCount(), 20);
    for (int i = 0; i < doc.flyerCount(); ++i) {
        const Flyer& f = doc.flyer(i);
        EXPECT_EQ(f.index(), i);
        EXPECT_GE(f.position().x, -1199);
        EXPECT_LE(f.position().x, 1200);
        EXPECT_GE(f.position().y, -4);
        EXPECT_LE(f.position().y, 5);
        EXPECT_GT(f.motion().speed, 150);
        EXPECT_LE(f.motion().speed, 300);
        EXPECT_GE(f.motion().hHeading, -179);
        EXPECT_LE(f.motion().hHeading, 180);
        EXPECT_EQ(f.requested(), (Flyer::Motion{200, 0, 0}));
    }
    const Point3 first = doc.flyer(0).position();
    doc.setUpScene();  // only once in the program's life
    EXPECT_EQ(doc.flyerCount(), 20);
    EXPECT_EQ(doc.flyer(0).position(), first);
}

TEST_F(FlockStep, SetUpShowsTheSizeOfTheFirstFlock) {
    doc.setTargetCount(60);  // as --flyers 60 asks
    doc.setUpScene();
    EXPECT_EQ(shell.countsShown, std::vector<int>{60});
}

TEST_F(FlockStep, SameSeedSameFlock) {
    ManualTickSource otherTicks;
    Simulation other(otherTicks);
    other.setSeedSource([] { return 1234u; });
    doc.setUpScene();
    other.setUpScene();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(doc.flyer(i).position(), other.flyer(i).position());
        EXPECT_EQ(doc.flyer(i).motion(), other.flyer(i).motion());
    }
}

TEST_F(FlockStep, EqualSpeedLimitsStartAtThatSpeed) {
    doc.attributes().minimumSpeed = doc.attributes().maximumSpeed = 250;
    doc.addFlyers(5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(doc.flyer(i).motion().speed, 250);
    }
}

TEST_F(FlockStep, GrowsOneFlyerPerPassAndShowsTheCount) {
    doc.setUpScene();
    doc.setTargetCount(30);
    for (int pass = 1; pass <= 12; ++pass) {
        doc.stepFlock();
        EXPECT_EQ(doc.flyerCount(), std::min(20 + pass, 30));
    }
    EXPECT_EQ(shell.countsShown.back(), 30);
}

TEST_F(FlockStep, ShrinksFromTheEndToTheTarget) {
    doc.setUpScene();
    const Point3 kept = doc.flyer(4).position();
    doc.setTargetCount(5);
    doc.stepFlock();
    EXPECT_EQ(doc.flyerCount(), 5);
    EXPECT_EQ(doc.flyer(4).position(), kept);
    EXPECT_EQ(shell.shrinks, std::vector<int>{5});
    doc.setTargetCount(0);
    doc.stepFlock();
    EXPECT_EQ(doc.flyerCount(), 0);
}

TEST_F(FlockStep, SlowFramesCutTheFlockToThreeQuartersAfterFiveSeconds) {
    doc.setUpScene();
    slowSecond();  // at 1 s: too early for a cut
    doc.stepFlock();
    EXPECT_EQ(doc.flyerCount(), 20);
    EXPECT_TRUE(doc.frameRate().lowFrameRate());
    EXPECT_TRUE(shell.cuts.empty());

    ticks.advanceSeconds(4.0);
    slowSecond();  // at 6 s
    doc.stepFlock();
    EXPECT_EQ(doc.flyerCount(), 15);
    EXPECT_EQ(doc.targetCount(), 15);
    EXPECT_FALSE(doc.frameRate().lowFrameRate());
    EXPECT_EQ(shell.shrinks, std::vector<int>{15});
    // The window is told, with the size and the rate, once for each cut.
    EXPECT_EQ(shell.cuts, (std::vector<std::pair<int, int>>{{15, 0}}));
    doc.setTargetCount(10);
    doc.stepFlock();  // a shrink the user asked for is no cut
    EXPECT_EQ(shell.cuts.size(), 1u);
}

// A dialog that pauses the program draws no frames; Start/Stop may be left off for long. Only
// time in which frames could be drawn is measured, so neither reads as a slow machine.
TEST_F(FlockStep, TimeWithoutFramesNeverCutsTheFlock) {
    doc.setUpScene();
    fly(6.0, 25);  // past the five seconds of grace; a window has just closed
    {
        const SimulationPause dialog(doc);
        ticks.advanceSeconds(20.0);
    }
    EXPECT_FALSE(doc.clock().stopped());
    fly(3.0, 25);
    EXPECT_EQ(doc.flyerCount(), 20);

    doc.toggleRunning();  // Stop, with a dialog opened and closed meanwhile
    ticks.advanceSeconds(0.5);
    {
        const SimulationPause dialog(doc);
        ticks.advanceSeconds(20.0);
    }
    EXPECT_TRUE(doc.clock().stopped());  // what was stopped stays stopped
    fly(0.5, 25);
    doc.toggleRunning();
    fly(3.0, 25);
    EXPECT_EQ(doc.flyerCount(), 20);
    EXPECT_FALSE(doc.frameRate().lowFrameRate());

    fly(2.0, 5);  // a truly slow machine is still cut
    EXPECT_EQ(doc.flyerCount(), 15);
}

TEST_F(FlockStep, SlowFramesPauseGrowthAndNeverCutALoneFlyer) {
    doc.setTargetCount(1);
    doc.setUpScene();
    ticks.advanceSeconds(6.0);
    slowSecond();
    doc.setTargetCount(3);
    doc.stepFlock();
    EXPECT_EQ(doc.flyerCount(), 1);  // no growth while slow, and a flock of one is never cut
    EXPECT_EQ(doc.targetCount(), 3);
    EXPECT_TRUE(doc.frameRate().lowFrameRate());
}

TEST_F(FlockStep, NothingChangesWhileARenderThreadOwnsTheDrawingOrBeforeSetUp) {
    doc.setTargetCount(3);
    doc.stepFlock();
    EXPECT_EQ(doc.flyerCount(), 0);  // before the scene set-up
    doc.setUpScene();
    shell.threadDone = false;
    doc.setTargetCount(10);
    doc.stepFlock();
    EXPECT_EQ(doc.flyerCount(), 3);
    shell.threadDone = true;
    doc.stepFlock();
    EXPECT_EQ(doc.flyerCount(), 4);
}

TEST(FrameRateMeter, WindowsOfASecondSetAndClearTheLowFlag) {
    ManualTickSource ticks(1000);
    FrameRateMeter meter(ticks);
    for (int i = 0; i < 6; ++i) {
        meter.countFrame();
    }
    ticks.advanceTicks(999);
    EXPECT_FALSE(meter.closeWindowIfDue());
    ticks.advanceTicks(1);
    EXPECT_TRUE(meter.closeWindowIfDue());
    EXPECT_EQ(meter.framesPerSecond(), 6);
    EXPECT_TRUE(meter.lowFrameRate());
    EXPECT_EQ(meter.frameCounter(), 0);

    for (int i = 0; i < 7; ++i) {
        meter.countFrame();
    }
    ticks.advanceTicks(1500);
    EXPECT_TRUE(meter.closeWindowIfDue());
    EXPECT_EQ(meter.framesPerSecond(), 7);  // frames in the window, not divided by its length
    EXPECT_FALSE(meter.lowFrameRate());
}

}  // namespace
}  // namespace volarium
