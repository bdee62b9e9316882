// A session flown frame by frame for a view to draw flies the flock it flies unseen: recording a
// frame and placing a camera before the flock moves change nothing of the flight.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "session/flock_session.h"
#include "sim/frame_record.h"
#include "sim/simulation.h"
#include "sim/state_hash.h"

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

LoadResult readText(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    return readConfiguration(in, name);
}

TEST(FlockSession, AConfigurationsTextSavesAndLoadsAsItsFileDoes) {
    // A flock of 45 flown a while, saved as text and as a file: the same bytes.
    FlockSession saved(optionsOf({"--seed", "3", "--flyers", "45"}));
    saved.advance(40);
    const std::string text = saved.configurationText();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("volarium_session_" + std::to_string(::getpid()));
    std::string written;
    ASSERT_TRUE(saved.save(path.string(), written).ok);
    std::ifstream file(written);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), text);

    // The text loaded into a flock of 20 just set up flies as --load of the file flies it: all
    // 45 flyers, to the bit.
    FlockSession byOption(optionsOf({"--seed", "9", "--load", written}));
    FlockSession byText(optionsOf({"--seed", "9"}));
    std::filesystem::remove(written);
    ASSERT_TRUE(byOption.ready().ok) << byOption.ready().error;
    const FileResult loaded = byText.load(readText(text, "flock.ini"));
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(byText.doc().flyerCount(), 45);
    EXPECT_EQ(positionsOf(byText), positionsOf(byOption));
    byOption.advance(60);
    byText.advance(60);
    EXPECT_EQ(flockStateHash(byText.doc()), flockStateHash(byOption.doc()));

    // Loaded again once flown, the places are the file's, not those filed by the last frame.
    ASSERT_TRUE(byText.load(readText(text, "flock.ini")).ok);
    FlockSession fresh(optionsOf({"--seed", "9"}));
    ASSERT_TRUE(fresh.load(readText(text, "flock.ini")).ok);
    EXPECT_EQ(positionsOf(byText), positionsOf(fresh));
}

TEST(FlockSession, ABadConfigurationChangesNothingAndSaysWhy) {
    FlockSession session(optionsOf({"--seed", "3"}));
    session.advance(5);
    const std::vector<float> before = positionsOf(session);
    const FileResult loaded = session.load(readText("Number of Flyers >0005<", "mine.ini"));
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.error, "mine.ini: the file ends after 0 of 5 flyers");
    EXPECT_EQ(positionsOf(session), before);
    EXPECT_EQ(session.doc().targetCount(), 20);
}

TEST(FlockSession, AStatisticsRowIsDueAtTheSetUpAndEachWholeSecond) {
    FlockSession session(optionsOf({"--seed", "3", "--dt", "0.3"}));
    std::vector<long long> due;
    for (int frame = 0; frame <= 10; ++frame) {
        if (frame > 0) {
            session.advance(1);
        }
        if (session.statisticsRowDue()) {
            due.push_back(session.frame());
        }
    }
    // 0 s, then 1.2, 2.1 and 3 s: the first frames past each whole second.
    EXPECT_EQ(due, (std::vector<long long>{0, 4, 7, 10}));
}

}  // namespace
}  // namespace volarium
