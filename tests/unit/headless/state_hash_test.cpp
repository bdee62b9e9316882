// A seed and its settings fly the same flock to the bit on every machine and in every build
// (glibc's or another C library, release, debug or under the sanitizers): fixed runs, flown as
// the program flies them, against the state hash each left when it was written here. The
// simulation takes its sines and arctangents from its own functions, not the C library's, for
// this. After an intended change of behaviour, put in the hashes the failures report.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless_run_fixture.h"

namespace volarium {
namespace {

using test::HeadlessRun;
using test::readAll;

struct SeededRun {
    const char* name;
    std::vector<std::string> args;
    const char* hash;
};

class SeededFlock : public HeadlessRun, public ::testing::WithParamInterface<SeededRun> {};

TEST_P(SeededFlock, LeavesTheKeptStateHash) {
    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--state-hash", "-"});
    ASSERT_EQ(run(args), 0) << err.str();
    EXPECT_EQ(out.str(), std::string(GetParam().hash) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SeededFlock,
    ::testing::Values(
        SeededRun{"TwoHundredDefault",
                  {"--seed", "1", "--flyers", "200", "--frames", "300"},
                  "3c5cffb24652906f"},
        // Predators over the green landscape, the flock flying in Vs.
        SeededRun{"HuntOverGreenInVs",
                  {"--seed", "7", "--flyers", "150", "--predators", "3", "--landscape", "green",
                   "--v-formation", "on", "--frames", "300"},
                  "33772853ee6c7352"},
        // The centre-seeking predators take the flock's middle as mean angles (sines and an
        // arctangent of their sums), and the prey zig-zags.
        SeededRun{"HuntOnTheCentre",
                  {"--seed", "11", "--flyers", "100", "--predators", "2", "--predator-target",
                   "centre", "--predator-pursuit", "proportional", "--prey-reaction", "zig-zag",
                   "--remove-caught", "on", "--frames", "400"},
                  "a1cf86eda931b364"},
        // A gust from the first second to the fourth, wandering flyers, the height wrapping.
        SeededRun{"GustWithoutLandscape",
                  {"--seed", "3", "--flyers", "120", "--landscape", "none", "--random", "on",
                   "--gust", "1,3,150,90", "--frames", "300"},
                  "b156d6803008b4da"},
        // Rugged heights and a wide collision distance: some 2,500 searches for a way out.
        SeededRun{"LandAvoidanceBusy",
                  {"--seed", "5", "--flyers", "150", "--heights", "random", "--collision-distance",
                   "100", "--frames", "300"},
                  "d9eb7097084bc339"}),
    [](const ::testing::TestParamInfo<SeededRun>& seeded) { return seeded.param.name; });

TEST_F(HeadlessRun, TheStateHashIsOneLineInItsFileAndChangesWithTheFlock) {
    const std::string path = (dir / "hash.txt").string();
    ASSERT_EQ(run({"--seed", "2", "--frames", "30", "--state-hash", path}), 0) << err.str();
    const std::string first = readAll(path);
    ASSERT_EQ(first.size(), 17u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), 16u);
    EXPECT_EQ(first.back(), '\n');
    // Standard output took nothing but the closing line.
    EXPECT_EQ(out.str().rfind("frames 30, ", 0), 0u);

    ASSERT_EQ(run({"--seed", "2", "--frames", "31", "--state-hash", path}), 0) << err.str();
    EXPECT_NE(readAll(path), first);
}

}  // namespace
}  // namespace volarium
