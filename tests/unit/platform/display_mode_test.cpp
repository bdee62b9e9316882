#include <algorithm>

#include <gtest/gtest.h>

#include "platform/display_mode.h"

namespace volarium {
namespace {

TEST(DisplayModes, OnlyThirtyTwoBitModesSmallestFirst) {
    const std::vector<DisplayMode> reported = {{1024, 768, 16}, {1024, 768, 32}, {640, 480, 16},
                                               {800, 600, 32},  {640, 480, 32},  {800, 600, 16}};
    const std::vector<DisplayMode> modes = fullScreenModes(reported);
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modeText(modes[0]), "640 x 480");
    EXPECT_EQ(modeText(modes[1]), "800 x 600");
    EXPECT_EQ(modeText(modes[2]), "1024 x 768");

    // The frame starts at 640 x 480 at 16 bits, never listed: the first entry is preselected.
    EXPECT_EQ(preselectedIndex(modes, {640, 480, 16}), 0u);
    // A stored choice is found again by value.
    EXPECT_EQ(preselectedIndex(modes, {1024, 768, 32}), 2u);
}

TEST(DisplayModes, AtMostTheFirstHundredReportedAreListedSorted) {
    std::vector<DisplayMode> reported;
    for (std::uint32_t i = 0; i < 150; ++i) {
        reported.push_back({2000 - i, 1000, 32});  // larger first: sorting must turn them round
        reported.push_back({100, 100, 16});        // other depths never count
    }
    const std::vector<DisplayMode> modes = fullScreenModes(reported);
    ASSERT_EQ(modes.size(), 100u);
    EXPECT_EQ(modes.front().width, 1901u);  // the hundredth reported 32-bit mode
    EXPECT_EQ(modes.back().width, 2000u);
    EXPECT_TRUE(std::is_sorted(modes.begin(), modes.end(), [](auto& a, auto& b) {
        return a.width * a.height < b.width * b.height;
    }));
}

TEST(DisplayModes, EqualAreasGoByDepthAndNothingListedIsNotAnError) {
    // Equal areas: 32-bit modes only, so order among equal areas is the order reported.
    const auto modes = fullScreenModes({{1200, 800, 32}, {800, 1200, 32}, {960, 1000, 32}});
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[0].width, 1200u);
    EXPECT_EQ(modes[1].width, 800u);
    EXPECT_EQ(modes[2].width, 960u);
    EXPECT_TRUE(fullScreenModes({{640, 480, 16}}).empty());
    EXPECT_TRUE(fullScreenModes({}).empty());
}

}  // namespace
}  // namespace volarium
