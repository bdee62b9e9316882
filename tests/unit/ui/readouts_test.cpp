#include <gtest/gtest.h>

#include "ui/readouts.h"

namespace volarium {
namespace {

TEST(Readouts, SimulationTimeTable) {
    const struct {
        std::int64_t ticks, frequency;
        const char* text;
    } cases[] = {
        {187'050'000, 1'000'000, "Time: 3.07.05"},  // 3 minutes 7.05 seconds
        {9'500'000, 1'000'000, "Time: 0.09.50"},    // minutes unpadded, the rest two digits
        {0, 1'000'000, "Time: 0.00.00"},
        {3'723'990'000'000, 1'000'000'000, "Time: 62.03.99"},
        {150, 50, "Time: 0.03.00"},   // a counter slower than the hundredths still reads right
        {12345, 0, "Time: 0.00.00"},  // no frequency: no division by zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(simulationTimeText(c.ticks, c.frequency), c.text)
            << c.ticks << "/" << c.frequency;
    }
}

}  // namespace
}  // namespace volarium
