// The hunt's outputs of a headless run: the settings and statistics columns only a run with
// predators or gusts has, its events file with the recoveries, its summary's columns, and the
// same run from the same seed.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/flock_statistics.h"
#include "support/headless_run_fixture.h"

namespace volarium {
namespace {

using test::fields;
using test::HeadlessRun;
using test::lines;
using test::readAll;

std::vector<std::string> huntRun(const std::string& dir) {
    return {"--seed",      "7",
            "--flyers",    "80",
            "--frames",    "900",
            "--predators", "2",
            "--gust",      "3,2,150,90",
            "--stats",     dir + "/s.csv",
            "--events",    dir + "/e.csv",
            "--summary",   dir + "/sum.csv"};
}

TEST_F(HeadlessRun, ARunWithoutAHuntHasNoneOfItsColumns) {
    ASSERT_EQ(run({"--seed", "3", "--frames", "120", "--stats", (dir / "s.csv").string(),
                   "--summary", (dir / "sum.csv").string()}),
              0);
    const std::vector<std::string> stats = lines(readAll(dir / "s.csv"));
    ASSERT_GE(stats.size(), 2u);
    EXPECT_EQ(stats[0].find("predator"), std::string::npos);
    EXPECT_EQ(stats[0].find("gust"), std::string::npos);
    EXPECT_EQ(stats[1], statisticsHeader());
    const std::vector<std::string> summary = lines(readAll(dir / "sum.csv"));
    EXPECT_EQ(summary[0].find("predator"), std::string::npos);
    EXPECT_EQ(summary[0].find("catches"), std::string::npos);
}

TEST_F(HeadlessRun, PredatorsAndGustsAreMeasuredAndTheirEventsWritten) {
    ASSERT_EQ(run(huntRun(dir.string())), 0);
    const std::vector<std::string> stats = lines(readAll(dir / "s.csv"));
    ASSERT_EQ(stats.size(), 2u + 16u);  // 0 to 15 seconds
    for (const char* setting : {" predators=2 ", " predator-at=0 ", " predator-speed=500 ",
                                " prey-reaction=turn-away ", " gusts=\"3,2,150,90\" "}) {
        EXPECT_NE(stats[0].find(setting), std::string::npos) << setting;
    }
    EXPECT_EQ(stats[1], statisticsHeader() +
                            ",predator1_nearest,predator2_nearest,attacks,catches,reacting,"
                            "wind_speed");
    // Before the first frame no predator flies; the gust blows from 3 to 5 seconds.
    EXPECT_EQ(fields(stats[2]).size(), fields(stats[1]).size());
    EXPECT_EQ(fields(stats[2])[10], "nan");
    EXPECT_NE(fields(stats[3])[10], "nan");
    EXPECT_EQ(fields(stats[2 + 4]).back(), "150.00");
    EXPECT_EQ(fields(stats[2 + 6]).back(), "0.00");

    const std::vector<std::string> events = lines(readAll(dir / "e.csv"));
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], stats[0]);
    EXPECT_EQ(events[1], "time_s,event,predator,flyer,gust,recovery_s");
    const auto count = [&](const std::string& word) {
        return std::count_if(events.begin() + 2, events.end(),
                             [&](const std::string& e) { return fields(e + ",").at(1) == word; });
    };
    EXPECT_EQ(count("gust-start"), 1);
    EXPECT_EQ(count("gust-end"), 1);
    EXPECT_NE(std::find(events.begin(), events.end(), "3.000000,gust-start,,,1,"), events.end());
    // Every attack is counted in the statistics, and each attack and gust is recovered from or
    // said not to be.
    const std::vector<std::string> last = fields(stats.back());
    EXPECT_EQ(std::to_string(count("attack-start")), last[last.size() - 4]);
    EXPECT_EQ(std::to_string(count("catch")), last[last.size() - 3]);
    EXPECT_GT(count("attack-start"), 0);
    EXPECT_EQ(count("recovered") + count("not-recovered"), count("attack-start") + 1);
    double before = 0.0;
    for (std::size_t k = 2; k < events.size(); ++k) {
        const std::vector<std::string> e = fields(events[k] + ",");
        ASSERT_EQ(e.size(), 6u) << events[k];
        const double time = std::stod(e[0]);
        EXPECT_GE(time, before) << events[k];  // in time order, the run's end last
        before = time;
        EXPECT_EQ(e[5].empty(), e[1] != "recovered") << events[k];
    }

    const std::vector<std::string> summary = lines(readAll(dir / "sum.csv"));
    ASSERT_EQ(summary.size(), 2u);
    const std::string tail =
        ",attacks_final,catches_final,catches_per_attack,mean_closest_approach,mean_recovery_s";
    EXPECT_EQ(summary[0].substr(summary[0].size() - tail.size()), tail);
    EXPECT_NE(summary[0].find(",predators,predator_at,predator_speed,"), std::string::npos);
    // The hunt's counts end the run as its statistics' last row (15 s, the end) does.
    const std::vector<std::string> row = fields(summary[1] + ",");
    ASSERT_GE(row.size(), 5u);
    EXPECT_EQ(row[row.size() - 5], last[last.size() - 4]);
    EXPECT_EQ(row[row.size() - 4], last[last.size() - 3]);
}

TEST_F(HeadlessRun, TheSameSeedFliesTheSameHunt) {
    ASSERT_EQ(run(huntRun(dir.string())), 0);
    const std::string stats = readAll(dir / "s.csv");
    const std::string events = readAll(dir / "e.csv");
    std::filesystem::remove(dir / "sum.csv");
    ASSERT_EQ(run(huntRun(dir.string())), 0);
    EXPECT_EQ(readAll(dir / "s.csv"), stats);
    EXPECT_EQ(readAll(dir / "e.csv"), events);
}

// Each event is timed where its frame ends on the frames' clock, as the statistics are: frame
// count times step, with none of the nanoseconds the flock's clock gathers in rounding each 1/60 s
// step to whole ones (2 us by 100 s).
TEST_F(HeadlessRun, EventsAreTimedOnTheFramesClock) {
    ASSERT_EQ(run({"--seed", "6", "--flyers", "10", "--frames", "6100", "--gust", "100,1.5,150,90",
                   "--events", (dir / "e.csv").string()}),
              0)
        << err.str();
    const std::vector<std::string> events = lines(readAll(dir / "e.csv"));
    ASSERT_EQ(events.size(), 2u + 3u);  // the gust's start, end and recovery or not
    EXPECT_EQ(events[2], "100.000000,gust-start,,,1,");
    for (std::size_t k = 2; k < events.size(); ++k) {
        const std::string time = fields(events[k]).at(0);
        char frameEnd[32];
        std::snprintf(frameEnd, sizeof frameEnd, "%.6f", std::round(std::stod(time) * 60) / 60);
        EXPECT_EQ(time, frameEnd) << events[k];
    }
    // Recovered or not, the gust is told of last where the run ends, between whole seconds.
    EXPECT_EQ(fields(events.back()).at(0), "101.666667");
}

TEST_F(HeadlessRun, PredatorsReleasedLaterHaveNoDistanceUntilThen) {
    ASSERT_EQ(run({"--seed", "5", "--frames", "300", "--predators", "1", "--predator-at", "3",
                   "--stats", (dir / "s.csv").string()}),
              0);
    const std::vector<std::string> stats = lines(readAll(dir / "s.csv"));
    ASSERT_EQ(stats.size(), 2u + 6u);
    for (std::size_t k = 2; k < stats.size(); ++k) {
        const bool released = k - 2 >= 3;
        EXPECT_EQ(fields(stats[k])[10] != "nan", released) << stats[k];
    }
}

}  // namespace
}  // namespace volarium
