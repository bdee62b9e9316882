/*
 * Checks the progress line's text as a pure function of frames done, total and seconds, then when
 * a bar draws that line to a stream and clears it.
 */
#include "headless/progress_bar.h"

#include <gtest/gtest.h>

#include <sstream>

namespace volarium {
namespace {

TEST(ProgressBar, TheLineShowsFramesRateAndTimeLeftWithinItsWidth) {
    const struct {
        long long done, total;
        double seconds;
        // Matched anywhere in the line. 300 frames in 2 s make 150 fps, so the other 300 need
        // 0:02; at 1 fps, 999999998 s are 277777:46:38.
        std::string shows;
    } cases[] = {
        {0, 600, 0.1, "   0% 0/600 frames, 0 fps, "},
        {300, 600, 2.0, "  50% 300/600 frames, 150 fps, 0:02 left"},
        {600, 600, 4.0, " 100% 600/600 frames, 150 fps, 0:00 left"},
        {1, 999'999'999, 1.0, "0% 1/999999999 frames, 1 fps, 277777:46:38 left"},
    };
    for (const auto& c : cases) {
        const std::string line = ProgressBar::line(c.done, c.total, c.seconds);
        EXPECT_NE(line.find(c.shows), std::string::npos) << line;
        EXPECT_LE(line.size(), static_cast<std::size_t>(ProgressBar::kWidth)) << line;
        EXPECT_EQ(line.front(), '[');
    }
    EXPECT_EQ(ProgressBar::line(300, 600, 2.0).find("[" + std::string(10, '#')), 0u);
}

TEST(ProgressBar, RedrawsAFewTimesASecondAndClearsItsLine) {
    std::ostringstream out;
    {
        // The bar's scope ends before the text is read, because its destruction writes the final
        // clear.
        ProgressBar bar(out, true, 1000);
        bar.update(10, 0.1);  // too soon: a short run shows nothing
        EXPECT_EQ(out.str(), "");
        bar.update(300, 0.3);
        bar.update(310, 0.35);  // within a quarter second of the last drawing
        // 0.3 s after the drawing at 0.3 s, so this one is drawn.
        bar.update(600, 0.6);
    }
    const std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 3) << text;  // two drawings, one clear
    EXPECT_TRUE(text.ends_with("\r\x1b[K")) << text;

    std::ostringstream quiet;
    {
        ProgressBar off(quiet, false, 1000);
        // Late enough to draw, so only the false flag keeps it quiet.
        off.update(500, 5.0);
    }
    EXPECT_EQ(quiet.str(), "");
}

}  // namespace
}  // namespace volarium
