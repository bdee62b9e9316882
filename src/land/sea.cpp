/*
 * Moves the sea corners of the caller's grid in place, drawing 96 random numbers on a step that
 * moves them and none otherwise.
 */
#include "land/sea.h"

#include <algorithm>

namespace volarium {

void Sea::step(HeightGrid& heights, Random& random, bool stopped) {
    if (counter_ == 0 && !stopped) {
        constexpr int kBeachRow = 3;
        for (int c = 0; c < kGridCorners; ++c) {
            heights[static_cast<std::size_t>(kBeachRow * kGridCorners + c)] = 0.0;
        }
        for (std::size_t i = (kBeachRow + 1) * kGridCorners; i < heights.size(); ++i) {
            // A step of -0.5..+0.5 in units of 0.0001.
            heights[i] += (random.next() % 10001 - 5000) * 0.0001;
            // The limits stop the drift building up: -1.8 moved by -0.5 is stored as -2.0.
            heights[i] = std::clamp(heights[i], kLowest, kHighest);
        }
    }
    if (++counter_ >= kCycle) {
        counter_ = 0;
    }
}

}  // namespace volarium
