// The headless program end to end, in process: determinism against a kept configuration and a
// kept hash of the flock's bits, statistics output and every failure path's exit code and
// message.

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/flight_math.h"
#include "support/headless_run_fixture.h"

namespace volarium {
namespace {

using test::HeadlessRun;
using test::readAll;
namespace fs = std::filesystem;

/// The flock size of every statistics row in a run's output, in order.
std::vector<std::string> flockSizesPerRow(const std::string& output) {
    std::istringstream lines(output);
    std::vector<std::string> sizes;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            const std::size_t from = line.find(',') + 1;
            sizes.push_back(line.substr(from, line.find(',', from) - from));
        }
    }
    return sizes;
}

/// The rows of a CSV text after its `skip` header lines, as fields.
std::vector<std::vector<std::string>> csvRows(const std::string& text, std::size_t skip) {
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> all = test::lines(text);
    for (std::size_t k = skip; k < all.size(); ++k) {
        rows.push_back(test::fields(all[k]));
    }
    return rows;
}

/// FNV-1a 64 over the little-endian bytes of each float's bits, in turn: the same on every
/// machine, and changed by any change to any bit.
std::uint64_t fnv1a64(const std::vector<float>& values) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const float value : values) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 0x100000001b3u;
        }
    }
    return hash;
}

/// The floats of the trajectory rows of `frame` (x, y, z, h_heading, v_heading and speed of each
/// flyer in turn), read back to the very bits that were written: each is the shortest text
/// that reads back to its float.
std::vector<float> trajectoryFloats(const std::string& csv, const std::string& frame) {
    std::vector<float> values;
    for (const std::vector<std::string>& row : csvRows(csv, 2)) {
        if (row.empty() || row[0] != frame) {
            continue;
        }
        for (std::size_t k = 3; k < row.size(); ++k) {
            const char* end = row[k].data() + row[k].size();
            float value = 0;
            const auto read = std::from_chars(row[k].data(), end, value);
            EXPECT_TRUE(read.ec == std::errc() && read.ptr == end) << row[k];
            values.push_back(value);
        }
    }
    return values;
}

/// The line of a kept file that starts with `key`, or nothing.
std::string keptLine(const fs::path& path, const std::string& key) {
    for (const std::string& line : test::lines(readAll(path))) {
        if (line.rfind(key, 0) == 0) {
            return line;
        }
    }
    return {};
}

// The whole simulation, seeded, flown 600 frames over the default coastline with its pier and
// sea, with every rule on: any change to what the flock does changes these kept files. The
// configuration holds whole numbers; the hash in golden_seed7.bits holds every bit of every
// flyer's position, headings and speed, as the trajectories write them at the last frame. After
// an intended change of behaviour, regenerate the configuration with
//   volarium --headless --seed 7 --frames 600 --v-formation on --random on --save
//   tests/data/golden_seed7.ini
// and put the hash this test then reports in place of the one in golden_seed7.bits.
TEST_F(HeadlessRun, SameSeedSameFlockAsTheKeptConfiguration) {
    const std::vector<std::string> args = {"--seed",
                                           "7",
                                           "--frames",
                                           "600",
                                           "--v-formation",
                                           "on",
                                           "--random",
                                           "on",
                                           "--save",
                                           (dir / "run").string(),
                                           "--trajectories",
                                           "-",
                                           "--trajectory-every",
                                           "600"};
    ASSERT_EQ(run(args), 0) << err.str();
    const std::string saved = readAll(dir / "run.ini");
    EXPECT_EQ(saved, readAll(fs::path(VOLARIUM_TEST_DATA) / "golden_seed7.ini"));

    const std::vector<float> last = trajectoryFloats(out.str(), "600");
    ASSERT_EQ(last.size(), 20u * 6u);
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a64(last)));
    EXPECT_EQ("fnv1a64 " + std::string(hash),
              keptLine(fs::path(VOLARIUM_TEST_DATA) / "golden_seed7.bits", "fnv1a64 "));

    const std::string written = out.str();
    out.str("");
    ASSERT_EQ(run(args), 0) << err.str();
    EXPECT_EQ(readAll(dir / "run.ini"), saved);
    EXPECT_EQ(out.str(), written);
}

TEST_F(HeadlessRun, StatisticsOneRowPerSimulatedSecondAndASummary) {
    ASSERT_EQ(run({"--seed", "3", "--frames", "150", "--dt", "0.02", "--stats", "-"}), 0);
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("# volarium --headless seed=3 flyers=20 frames=150 dt=0.02", 0), 0u);
    EXPECT_NE(line.find("landscape=coastline"), std::string::npos);
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("time_s,flyers,polarization,milling", 0), 0u);
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
    }
    EXPECT_EQ(rows, 4);  // 0, 1, 2 and 3 seconds
    EXPECT_EQ(err.str().rfind("frames 150, simulated seconds 3.000, wall seconds ", 0), 0u);
}

// Simulated time has no frame rate to protect: a step of a fifth of a second would read as five
// frames a second and cut the flock every second.
TEST_F(HeadlessRun, LongTimeStepsNeverCutTheFlock) {
    ASSERT_EQ(
        run({"--seed", "2", "--flyers", "200", "--dt", "0.2", "--frames", "100", "--stats", "-"}),
        0)
        << err.str();
    // 0 to 20 seconds
    EXPECT_EQ(flockSizesPerRow(out.str()), std::vector<std::string>(21, "200"));
}

TEST_F(HeadlessRun, LoadThenSaveKeepsTheLoadedFlock) {
    ASSERT_EQ(
        run({"--seed", "5", "--flyers", "4", "--frames", "10", "--save", (dir / "a.ini").string()}),
        0);
    // No frames after the load: the saved flock is exactly the loaded one.
    ASSERT_EQ(run({"--seed", "9", "--flyers", "4", "--frames", "0", "--load",
                   (dir / "a.ini").string(), "--save", (dir / "b.ini").string()}),
              0)
        << err.str();
    EXPECT_EQ(readAll(dir / "a.ini"), readAll(dir / "b.ini"));
}

// Without a window the flock may be far beyond the window's usual 200: it flies whole, is measured
// whole, and a saved flock of any size loads back whole, whatever --flyers says.
TEST_F(HeadlessRun, FlocksOfThousandsFlyAndLoadWhole) {
    ASSERT_EQ(run({"--seed", "8", "--flyers", "2000", "--frames", "60", "--dt", "0.05", "--stats",
                   "-", "--save", (dir / "big.ini").string()}),
              0)
        << err.str();
    // 0 to 3 seconds
    EXPECT_EQ(flockSizesPerRow(out.str()), std::vector<std::string>(4, "2000"));
    const std::string saved = readAll(dir / "big.ini");
    EXPECT_NE(saved.find("Number of Flyers >2000<"), std::string::npos);
    EXPECT_NE(saved.find("Flyer 2000\n"), std::string::npos);

    ASSERT_EQ(run({"--seed", "1", "--frames", "0", "--load", (dir / "big.ini").string(), "--save",
                   (dir / "again.ini").string()}),
              0)
        << err.str();
    EXPECT_EQ(readAll(dir / "again.ini"), saved);
}

// No setting within the limits drives the flock to NaN or infinity, not even a step that would
// close more than the whole gap to what the rules ask for: speeds stay within their limits.
TEST_F(HeadlessRun, SettingsAtTheirLimitsKeepTheFlockFinite) {
    const std::vector<std::vector<std::string>> cases = {
        {"--acceleration-rate", "7", "--dt", "0.3"},
        {"--acceleration-rate", "10", "--dt", "0.3", "--maximum-speed", "10000", "--minimum-speed",
         "0", "--v-formation", "on", "--random", "on"},
        {"--acceleration-rate", "10", "--dt", "0.3", "--maximum-speed", "10000", "--minimum-speed",
         "10000", "--landscape", "none", "--flocking-radius", "10000", "--flock-forming-distance",
         "10000", "--collision-distance", "500"},
        {"--acceleration-rate", "0.1", "--dt", "0.000001", "--collision-distance", "0",
         "--angle-of-vision", "0", "--range-of-flock-headings", "0", "--minimum-speed", "0",
         "--maximum-speed", "0"},
    };
    for (const std::vector<std::string>& settings : cases) {
        std::vector<std::string> args = {"--seed",   "4",   "--flyers",       "60",
                                         "--frames", "200", "--trajectories", "-"};
        args.insert(args.end(), settings.begin(), settings.end());
        out.str("");
        ASSERT_EQ(run(args), 0) << err.str();
        const ParsedCommandLine line = parseCommandLine(args);
        const float lowest = line.options.attributes.minimumSpeed;
        const float highest = line.options.attributes.maximumSpeed;
        for (const std::vector<std::string>& row : csvRows(out.str(), 2)) {
            ASSERT_EQ(row.size(), 9u);
            for (const std::string& field : row) {
                ASSERT_TRUE(std::isfinite(std::stod(field))) << settings[1] << ": " << field;
            }
            const double speed = std::stod(row[8]);
            if (row[0] != "0") {
                ASSERT_GE(speed, lowest) << settings[1];
                ASSERT_LE(speed, highest) << settings[1];
            }
        }
    }
}

// A hand-made file may place flyers anywhere and give them any speed: the first step brings
// them into the world and their speeds within the limits.
TEST_F(HeadlessRun, AFlockFromExtremeValuesIsSaneAfterItsFirstStep) {
    const std::string big = "+2147483647", low = "-2147483648";
    std::ofstream file(dir / "extreme.ini");
    file << "Volarium V0.92 Configuration File\n\nNumber of Flyers >0002<\n\n";
    for (const auto& [a, b] : {std::pair{big, low}, std::pair{low, big}}) {
        file << "Flyer\n X >" << a << "< H >" << a << "< rH >" << b << "<\n"
             << " Y >" << a << "< V >" << b << "< rV >" << a << "<\n"
             << " Z >" << b << "< S >" << a << "< rS >" << b << "<\n\n\n";
    }
    file.close();
    for (const std::string landscape : {"none", "coastline"}) {
        out.str("");
        ASSERT_EQ(run({"--seed", "3", "--frames", "30", "--landscape", landscape, "--load",
                       (dir / "extreme.ini").string(), "--trajectories", "-"}),
                  0)
            << err.str();
        for (const std::vector<std::string>& row : csvRows(out.str(), 2)) {
            if (row[0] == "0") {
                continue;  // as loaded
            }
            EXPECT_LE(std::fabs(std::stod(row[3])), kWorldHalfWidth) << landscape;
            EXPECT_LE(std::fabs(std::stod(row[5])), kWorldHalfWidth) << landscape;
            if (landscape == "none") {
                EXPECT_LE(std::fabs(std::stod(row[4])), kWorldHalfHeight);
            }
            EXPECT_GE(std::stod(row[8]), 150.0) << landscape;
            EXPECT_LE(std::stod(row[8]), 300.0) << landscape;
        }
    }
}

// A file of fewer flyers than the flock is the flock from the first row of every output on.
TEST_F(HeadlessRun, ALoadedSmallerFlockIsRecordedFromItsFirstRow) {
    ASSERT_EQ(run({"--seed", "5", "--flyers", "3", "--frames", "0", "--save",
                   (dir / "three.ini").string()}),
              0);
    out.str("");
    const std::string summary = (dir / "sweep.csv").string();
    ASSERT_EQ(run({"--seed", "5", "--frames", "0", "--load", (dir / "three.ini").string(),
                   "--stats", "-", "--summary", summary}),
              0)
        << err.str();
    EXPECT_EQ(flockSizesPerRow(out.str()), std::vector<std::string>{"3"});
    const std::vector<std::vector<std::string>> rows = csvRows(readAll(summary), 0);
    ASSERT_EQ(rows.size(), 2u);
    const auto column = std::find(rows[0].begin(), rows[0].end(), "flyers_final");
    ASSERT_NE(column, rows[0].end());
    EXPECT_EQ(rows[1][static_cast<std::size_t>(column - rows[0].begin())], "3");
}

TEST_F(HeadlessRun, FailuresExitNonZeroWithOneLine) {
    std::ofstream(dir / "broken.ini")
        << "Volarium V0.92 Configuration File\n\nNumber of Flyers >0003<\n";
    const struct {
        std::vector<std::string> args;
        int code;
        std::string mentions;
    } cases[] = {
        {{"--load", (dir / "missing.ini").string()}, 1, "missing.ini"},
        {{"--load", (dir / "broken.ini").string()}, 1, "broken.ini"},
        {{"--frames", "1", "--save", (dir / "no" / "such" / "dir" / "x.ini").string()}, 1, "x.ini"},
        {{"--frames", "1", "--stats", (dir / "no" / "stats.csv").string()}, 1, "stats.csv"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(run(c.args), c.code) << c.args[1];
        const std::string message = err.str();
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
}

TEST_F(HeadlessRun, ASaveThatCannotBeMadeStopsTheRunBeforeItsFirstFrame) {
    fs::create_directories(dir / "adir");
    std::ofstream(dir / "kept.ini") << "old";
    fs::permissions(dir / "kept.ini", fs::perms::owner_read);
    const std::pair<fs::path, std::string> cases[] = {
        {dir / "absent" / "a.ini", "No such file or directory"},
        {dir / "adir" / "", "no file name given"},
        {dir / "kept.ini", "the file is read-only"},
    };
    for (const auto& [path, reason] : cases) {
        out.str("");
        err.str("");
        EXPECT_EQ(run({"--frames", "600", "--stats", "-", "--save", path.string()}), 1);
        EXPECT_EQ(err.str(), "volarium: " + path.string() + ": cannot save: " + reason + "\n");
        EXPECT_EQ(out.str(), "");  // not even the statistics' first row
    }
    EXPECT_TRUE(fs::is_empty(dir / "adir"));
    EXPECT_EQ(readAll(dir / "kept.ini"), "old");
}

}  // namespace
}  // namespace volarium
