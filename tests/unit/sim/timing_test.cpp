/*
 * Checks the two clocks and the random generator that the simulation runs on. Time comes from a
 * hand-driven tick source, so every expected value is exact and no test waits. PerfClock measures
 * the time since its last restart, while SimulationClock counts from its creation and leaves out
 * pauses. The generator is checked for its sequence, its range and repeatability from a seed.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "sim/perf_clock.h"
#include "sim/random.h"
#include "sim/simulation_clock.h"

namespace volarium {
namespace {

TEST(PerfClock, MeasuresFromTheLastRestart) {
    ManualTickSource ticks(1'000'000);
    PerfClock clock(ticks);
    ASSERT_TRUE(clock.start());
    ticks.advanceSeconds(0.25);
    EXPECT_DOUBLE_EQ(clock.elapsedSeconds(), 0.25);
    ticks.advanceSeconds(0.5);
    EXPECT_DOUBLE_EQ(clock.elapsedSeconds(), 0.75);  // reading does not restart
    clock.restart();
    EXPECT_DOUBLE_EQ(clock.elapsedSeconds(), 0.0);
}

// A tick source that reports no frequency, so ticks cannot be turned into seconds.
class BrokenTicks final : public TickSource {
public:
    std::int64_t frequency() const override { return 0; }
    std::int64_t now() const override { return 42; }
};

TEST(PerfClock, WithoutAFrequencyNoTimeIsUsable) {
    BrokenTicks ticks;
    PerfClock clock(ticks);
    EXPECT_FALSE(clock.start());
    EXPECT_TRUE(std::isinf(clock.elapsedSeconds()));  // never a step, never a division by 0
    SimulationClock sim(ticks);
    EXPECT_EQ(sim.milliseconds(), 0);
}

TEST(SimulationClock, MillisecondsFollowTheWallClock) {
    ManualTickSource ticks(1'000'000);
    ticks.advanceSeconds(10);  // the clock counts from when it was made
    SimulationClock clock(ticks);
    ticks.advanceSeconds(1.2345);
    // 1234.5 ms is cut down to 1234, not rounded up, and the 10 s before the clock was made do not
    // count.
    EXPECT_EQ(clock.milliseconds(), 1234);
}

TEST(SimulationClock, StartStopExcludesPausedTime) {
    // At 1000 ticks a second, one tick is one millisecond.
    ManualTickSource ticks(1000);
    SimulationClock clock(ticks);
    ticks.advanceSeconds(2);
    clock.updateSimulationClock();
    EXPECT_EQ(clock.simulationTicks(), 2000);

    clock.toggleRunning();  // stop
    EXPECT_TRUE(clock.stopped());
    ticks.advanceSeconds(3);
    clock.updateSimulationClock();
    EXPECT_EQ(clock.simulationTicks(), 2000);  // frozen at the pause

    clock.toggleRunning();  // start
    EXPECT_FALSE(clock.stopped());
    EXPECT_EQ(clock.pausedTicks(), 3000);
    ticks.advanceSeconds(1);
    clock.updateSimulationClock();
    // Six seconds have passed, three of them paused: 6000 - 3000 = 3000.
    EXPECT_EQ(clock.simulationTicks(), 3000);

    clock.resumeIfStopped();  // already running: nothing
    EXPECT_FALSE(clock.stopped());
    clock.pauseIfRunning();
    // Were this a plain toggle, the second call would start the clock again.
    clock.pauseIfRunning();  // already paused: nothing
    EXPECT_TRUE(clock.stopped());
}

TEST(Random, IsSeededAndStaysInRange) {
    Random a(1);
    // The classic sequence of this recurrence from seed 1.
    EXPECT_EQ(a.next(), 41);
    EXPECT_EQ(a.next(), 18467);
    EXPECT_EQ(a.next(), 6334);

    // b and c share a seed and must agree at every step; d has another seed and must differ from
    // them at least once.
    Random b(12345), c(12345), d(54321);
    std::set<int> seen;
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        const int r = b.next();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, Random::kMax);
        ASSERT_EQ(r, c.next());
        differs = differs || r != d.next();
        seen.insert(r);
    }
    EXPECT_TRUE(differs);
    EXPECT_GT(seen.size(), 30000u);  // covers the range, not a short cycle
}

}  // namespace
}  // namespace volarium
