#include <gtest/gtest.h>

#include "base/tick_source.h"
#include "sim/frame_rate_meter.h"

namespace volarium {
namespace {

// The meter's windows read milliseconds as the simulation clock does: exact past the point where
// a nanosecond count times 1000 overflows (see SimulationClock's test of the same).
TEST(FrameRateMeter, WindowsStayExactPastTheOverflowOfACountTimesAThousand) {
    constexpr std::int64_t kDay = 86'400'000'000'000;  // nanoseconds
    ManualTickSource ticks(1'000'000'000);
    FrameRateMeter meter(ticks);
    ticks.advanceTicks(200 * kDay);
    EXPECT_EQ(meter.windowMilliseconds(), 200 * 86'400'000LL);
    EXPECT_TRUE(meter.closeWindowIfDue());
}

}  // namespace
}  // namespace volarium
