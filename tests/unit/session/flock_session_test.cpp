// A session flown frame by frame for a view to draw flies the flock it flies unseen: recording a
// frame and placing a camera before the flock moves change nothing of the flight.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "session/flock_session.h"
#include "sim/frame_record.h"
#include "sim/simulation.h"

namespace volarium {
namespace {

RunOptions optionsOf(const std::vector<std::string>& args) {
    std::vector<std::string> line{"--headless"};
    line.insert(line.end(), args.begin(), args.end());
    const ParsedCommandLine parsed = parseCommandLine(line);
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
}

std::vector<float> positionsOf(const FlockSession& session) {
    std::vector<float> xyz(static_cast<std::size_t>(session.doc().flyerCount()) * 3);
    session.copyPositions(xyz);
    return xyz;
}

TEST(FlockSession, RecordedFramesFlyTheFlockTheUnseenFramesFly) {
    // Predators and a gust, so that the hunt's records and events are made as well.
    const RunOptions options =
        optionsOf({"--seed", "7", "--flyers", "60", "--predators", "1", "--gust", "0.5,1,150,90"});
    constexpr int kFrames = 150;
    FlockSession unseen(options);
    FlockSession seen(options);
    ASSERT_TRUE(unseen.ready().ok);
    ASSERT_TRUE(seen.ready().ok);

    unseen.advance(kFrames);
    FrameRecord record;
    int cameraPlaced = 0;
    for (int k = 0; k < kFrames; ++k) {
        seen.advanceRecorded(record, [&] {
            // The camera is placed before the frame is flown, as the window places it.
            EXPECT_EQ(seen.frame(), k);
            ++cameraPlaced;
        });
    }

    EXPECT_EQ(cameraPlaced, kFrames);
    EXPECT_EQ(seen.frame(), unseen.frame());
    EXPECT_EQ(seen.simulatedSeconds(), unseen.simulatedSeconds());
    const std::vector<float> a = positionsOf(unseen);
    const std::vector<float> b = positionsOf(seen);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    EXPECT_EQ(seen.takeEvents(true).size(), unseen.takeEvents(true).size());

    // The last frame is there to draw: every flyer and the predator, over the landscape.
    EXPECT_EQ(record.flyers.size(), static_cast<std::size_t>(seen.doc().flyerCount()));
    EXPECT_EQ(record.predators.size(), 1u);
    EXPECT_NE(record.landscape, nullptr);
}

}  // namespace
}  // namespace volarium
