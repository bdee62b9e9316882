// The clocks and the random numbers every rule reads: tick counts to milliseconds, pauses
// left out of the simulation time, and the seeded generator.

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "base/perf_clock.h"
#include "base/random.h"
#include "base/simulation_clock.h"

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
    EXPECT_EQ(clock.milliseconds(), 1234);
}

// A nanosecond counter times 1000 passes 2^63 after about 107 days: a headless run with
// --dt 60 reaches that in 154,000 frames. Every millisecond reading must stay exact past it.
TEST(SimulationClock, MillisecondsStayExactPastTheOverflowOfACountTimesAThousand) {
    constexpr std::int64_t kDay = 86'400'000'000'000;  // nanoseconds
    const struct {
        std::int64_t ticks;
        std::int64_t frequency;
        std::int64_t milliseconds;
    } cases[] = {
        {0, 1'000'000'000, 0},
        {1'999'999, 1'000'000'000, 1},
        {200 * kDay + 999'999, 1'000'000'000, 200 * 86'400'000LL},
        {9'223'372'036'854'775'807, 1'000'000'000, 9'223'372'036'854LL},
        {7'000'000'000'000'000'001, 7'000'000'000, 1'000'000'000'000},
        {-1'500, 1'000, -1'500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ticksToMilliseconds(c.ticks, c.frequency), c.milliseconds) << c.ticks;
    }

    ManualTickSource ticks(1'000'000'000);
    SimulationClock clock(ticks);
    ticks.advanceTicks(200 * kDay);
    EXPECT_EQ(clock.milliseconds(), 200 * 86'400'000LL);
}

TEST(SimulationClock, StartStopExcludesPausedTime) {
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
    EXPECT_EQ(clock.simulationTicks(), 3000);

    clock.resumeIfStopped();  // already running: nothing
    EXPECT_FALSE(clock.stopped());
    clock.pauseIfRunning();
    clock.pauseIfRunning();  // already paused: nothing
    EXPECT_TRUE(clock.stopped());
}

TEST(Random, IsSeededAndStaysInRange) {
    Random a(1);
    // The classic sequence of this recurrence from seed 1.
    EXPECT_EQ(a.next(), 41);
    EXPECT_EQ(a.next(), 18467);
    EXPECT_EQ(a.next(), 6334);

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
