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

TEST(Readouts, WindTable) {
    const struct {
        Point3 wind;
        const char* text;
    } cases[] = {
        {{0, 0, 0}, "Wind: calm"},
        {{0.3f, 0, 0.2f}, "Wind: calm"},              // under half a unit a second
        {{0, 0, -150}, "Wind: 150 towards 0\u00b0"},  // a gust's heading 0 blows along -z
        {{150, 0, 0}, "Wind: 150 towards 90\u00b0"},
        {{0, 0, 150}, "Wind: 150 towards 180\u00b0"},
        {{-100, 0, -100}, "Wind: 141 towards -45\u00b0"},
        {{0, 80, 0}, "Wind: 80 upwards"},
        {{0, -80, 0.1f}, "Wind: 80 downwards"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windText(c.wind), c.text) << c.wind.x << "," << c.wind.y << "," << c.wind.z;
    }
}

TEST(Readouts, TheCutForSlowFramesSaysWhenToWhatAndWhy) {
    EXPECT_EQ(flockCutText(62'330'000, 1'000'000, 45, 5),
              "At 1.02.33 the flock was cut to 45 flyers: 5 frames a second is too slow");
    EXPECT_EQ(flockCutText(9'000'000, 1'000'000, 1, 1),
              "At 0.09.00 the flock was cut to 1 flyer: 1 frame a second is too slow");
}

}  // namespace
}  // namespace volarium
