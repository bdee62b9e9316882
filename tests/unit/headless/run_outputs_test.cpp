// What a headless run writes for research besides its statistics: trajectories, the chart's
// samples and title, the one-row summary, and the refusal of any of them that cannot be written
// before the first frame.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <map>
#include <optional>
#include <set>

#include "cli/command_line.h"
#include "config/config_file.h"
#include "headless/events_output.h"
#include "headless/run_summary.h"
#include "support/headless_run_fixture.h"
#include "support/pipe_reader.h"

namespace volarium {
namespace {

using test::fields;
using test::HeadlessRun;
using test::lines;
using test::readAll;
namespace fs = std::filesystem;

std::string readGzip(const fs::path& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    std::string text;
    char buffer[4096];
    for (int got; (got = gzread(file, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    gzclose(file);
    return text;
}

TEST_F(HeadlessRun, TrajectoriesSampleEveryNthFrameAndTheLastAndEndWhereTheSaveDoes) {
    const struct {
        std::string file;  // "-" for standard output
        std::string every;
        std::set<long long> frames;
    } cases[] = {
        {"t.csv.gz", "7", {0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 91, 98, 100}},
        {"-", "25", {0, 25, 50, 75, 100}},
        {"t.csv", "1", {}},  // every frame
    };
    for (const auto& c : cases) {
        out.str("");
        const std::string path = c.file == "-" ? "-" : (dir / c.file).string();
        ASSERT_EQ(run({"--seed", "5", "--flyers", "30", "--frames", "100", "--trajectories", path,
                       "--trajectory-every", c.every, "--save", (dir / "end").string()}),
                  0)
            << err.str();
        const std::string text = c.file == "-"             ? out.str()
                                 : c.file.ends_with(".gz") ? readGzip(path)
                                                           : readAll(path);
        const std::vector<std::string> all = lines(text);
        ASSERT_GT(all.size(), 2u);
        EXPECT_EQ(all[0].rfind("# volarium --headless seed=5 flyers=30 frames=100", 0), 0u);
        EXPECT_EQ(all[1], "frame,time_s,flyer,x,y,z,h_heading,v_heading,speed");

        std::map<long long, int> rowsPerFrame;
        std::vector<std::vector<std::string>> last;
        for (std::size_t k = 2; k < all.size(); ++k) {
            const std::vector<std::string> row = fields(all[k]);
            ASSERT_EQ(row.size(), 9u) << all[k];
            ++rowsPerFrame[std::stoll(row[0])];
            if (row[0] == "100") {
                last.push_back(row);
            }
        }
        const std::size_t samples = c.frames.empty() ? 101 : c.frames.size();
        EXPECT_EQ(all.size() - 2, 30 * samples) << c.file;
        EXPECT_EQ(rowsPerFrame.size(), samples);
        for (const long long frame : c.frames) {
            EXPECT_EQ(rowsPerFrame[frame], 30) << frame;
        }

        // The save keeps whole units: the last frame's rows, cut to whole units, are the file.
        const LoadResult saved = readConfiguration(dir / "end.ini");
        ASSERT_TRUE(saved.ok) << saved.error;
        ASSERT_EQ(last.size(), saved.configuration.records.size());
        for (std::size_t i = 0; i < last.size(); ++i) {
            const FlyerRecord& r = saved.configuration.records[i];
            const auto whole = [&](int column) {
                return static_cast<std::int32_t>(std::stof(last[i][column]));
            };
            EXPECT_EQ(last[i][2], std::to_string(i + 1));
            EXPECT_EQ((std::vector<std::int32_t>{whole(3), whole(4), whole(5), whole(6), whole(7),
                                                 whole(8)}),
                      (std::vector<std::int32_t>{r.x, r.y, r.z, r.hHeading, r.vHeading, r.speed}))
                << "flyer " << i + 1;
        }
    }
}

TEST_F(HeadlessRun, TheChartGetsTheWholeRunsStatisticsAndNamesWhatChanged) {
    StatisticsSeries drawn;
    std::string title;
    std::optional<ChartFormat> drawnAs;
    environment.drawChart = [&](const StatisticsSeries& series, const std::string& t,
                                ChartFormat format) {
        drawn = series;
        title = t;
        drawnAs = format;
        return std::string("picture");
    };
    const std::string chart = (dir / "c.svg").string();
    ASSERT_EQ(run({"--seed", "3", "--frames", "175", "--dt", "0.02", "--cohesion", "off",
                   "--landscape", "green", "--stats", (dir / "s.csv").string(), "--chart", chart}),
              0)
        << err.str();
    EXPECT_EQ(drawnAs, ChartFormat::Svg);
    EXPECT_EQ(readAll(chart), "picture");
    EXPECT_EQ(title,
              "Volarium flock statistics, seed 3: frames=175 dt=0.02 cohesion=off landscape=green");
    // The start, each whole second, and the end (3.5 s) between whole seconds.
    std::vector<double> times;
    for (const StatisticsSample& s : drawn) {
        times.push_back(s.timeSeconds);
    }
    ASSERT_EQ(times.size(), 5u);
    EXPECT_EQ(times[0], 0.0);
    EXPECT_NEAR(times[3], 3.0, 0.021);
    EXPECT_NEAR(times[4], 3.5, 1e-9);
    // The same numbers as the statistics file's rows.
    const std::vector<std::string> rows = lines(readAll(dir / "s.csv"));
    ASSERT_EQ(rows.size(), 2 + 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(rows[2 + k], statisticsRow(drawn[k].timeSeconds, drawn[k].statistics));
    }

    EXPECT_EQ(run({"--seed", "3", "--frames", "1"}), 0);  // the defaults are named as such
    environment.drawChart = nullptr;
    err.str("");
    EXPECT_EQ(run({"--frames", "1", "--chart", chart}), 1);
    EXPECT_EQ(err.str(), "volarium: this program cannot draw charts\n");
}

// The statistics are measured where a frame ends on the frames' clock, count times step: a step
// of 1/30 s reaches each whole second on its 30th frame, although 30 steps each rounded to whole
// nanoseconds, as the flock's clock counts them, fall short of it; so the last second, where the
// run ends, gets its row and the chart no sample besides.
TEST_F(HeadlessRun, StatisticsComeAtTheFrameEachWholeSecondEndsOn) {
    StatisticsSeries drawn;
    environment.drawChart = [&](const StatisticsSeries& series, const std::string&, ChartFormat) {
        drawn = series;
        return std::string("picture");
    };
    ASSERT_EQ(
        run({"--seed", "3", "--flyers", "10", "--frames", "120", "--dt", "0.03333333333333333",
             "--stats", (dir / "s.csv").string(), "--chart", (dir / "c.svg").string()}),
        0)
        << err.str();
    std::vector<std::string> times;
    for (const std::string& row : lines(readAll(dir / "s.csv"))) {
        if (row.rfind("#", 0) != 0 && row.rfind("time_s", 0) != 0) {
            times.push_back(fields(row).at(0));
        }
    }
    EXPECT_EQ(times, (std::vector<std::string>{"0.000", "1.000", "2.000", "3.000", "4.000"}));
    std::vector<double> sampled;
    for (const StatisticsSample& sample : drawn) {
        sampled.push_back(sample.timeSeconds);
    }
    EXPECT_EQ(sampled, (std::vector<double>{0.0, 1.0, 2.0, 3.0, 4.0}));
}

TEST_F(HeadlessRun, SummaryRowsGoUnderOneHeaderWithEachStatisticsEndAndSecondHalfMean) {
    const std::string summary = (dir / "sweep.csv").string();
    for (const std::string seed : {"1", "2"}) {
        ASSERT_EQ(run({"--seed", seed, "--frames", "120", "--dt", "0.05", "--summary", summary,
                       "--stats", (dir / ("s" + seed + ".csv")).string()}),
                  0)
            << err.str();
    }
    const std::vector<std::string> all = lines(readAll(summary));
    ASSERT_EQ(all.size(), 3u);
    const std::vector<std::string> header = fields(all[0]);
    EXPECT_EQ(header.front(), "seed");
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    for (const std::string name :
         {"flyers", "cohesion", "flocking_radius", "landscape", "structure", "simulated_s",
          "polarization_final", "polarization_mean_second_half", "below_ground_final"}) {
        EXPECT_LT(column(name), header.size()) << name;
    }
    for (const std::string seed : {"1", "2"}) {
        const std::vector<std::string> row = fields(all[std::stoul(seed)]);
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[column("seed")], seed);
        EXPECT_EQ(row[column("simulated_s")], "6.000");
        // The final value is the statistics file's last row; the mean, that of its rows from
        // 3 s on (3, 4, 5 and 6 s).
        const std::vector<std::string> stats = lines(readAll(dir / ("s" + seed + ".csv")));
        double sum = 0.0;
        for (std::size_t k = stats.size() - 4; k < stats.size(); ++k) {
            sum += std::stod(fields(stats[k])[2]);
        }
        EXPECT_EQ(row[column("polarization_final")], fields(stats.back())[2]);
        EXPECT_NEAR(std::stod(row[column("polarization_mean_second_half")]), sum / 4, 1e-4);
    }

    // Rows of other columns are never mixed in: the file is left as it is.
    std::ofstream(dir / "other.csv") << "seed,something_else\n1,2\n";
    err.str("");
    EXPECT_EQ(run({"--frames", "1", "--summary", (dir / "other.csv").string()}), 1);
    EXPECT_NE(err.str().find("its first line is not this run's header"), std::string::npos)
        << err.str();
    EXPECT_EQ(readAll(dir / "other.csv"), "seed,something_else\n1,2\n");
}

TEST(RunSummary, QuotesValuesWithCommasAndMeansTheSecondHalf) {
    StatisticsSeries series(5);
    for (int k = 0; k < 5; ++k) {
        series[static_cast<std::size_t>(k)].timeSeconds = k;  // 0..4: the second half is 2, 3, 4
        series[static_cast<std::size_t>(k)].statistics.groups = k * 10;
    }
    RunSummary summary{
        {{"seed", "4"}, {"load", "a,\"b\".ini"}}, 4.0, outcomeOf(series), std::nullopt};
    const std::size_t groups = 5;  // kStatisticFields' index of groups
    ASSERT_STREQ(kStatisticFields[groups].column, "groups");
    EXPECT_EQ(summary.outcome.final[groups], 40);
    EXPECT_EQ(summary.outcome.secondHalfMean[groups], 30);
    EXPECT_EQ(summary.row().rfind("4,\"a,\"\"b\"\".ini\",4.000,0,0.0000,", 0), 0u) << summary.row();
    summary.settings[1].value = "new\nline.ini";  // a row stays one line
    EXPECT_EQ(summary.row().rfind("4,\"new\\nline.ini\",", 0), 0u) << summary.row();

    const StatisticsOutcome still = outcomeOf({StatisticsSample{}});  // a run of no time
    EXPECT_EQ(still.final, still.secondHalfMean);
    EXPECT_TRUE(outcomeOf({}).final.empty());
}

// A row goes on a line of its own under the header, whatever the file ends with; a file that
// does not begin with the header or ends in a cut row is refused before the first frame.
TEST_F(HeadlessRun, SummaryRowsStartOnALineOfTheirOwnAndTornFilesAreRefused) {
    const std::string header = "seed,value";
    const struct {
        std::string before;
        std::string after;  // empty: refused and left as it was
        std::string reason;
    } cases[] = {
        {"", "seed,value\n7,x\n", ""},
        {"seed,value", "seed,value\n7,x\n", ""},
        {"seed,value\n1,a", "seed,value\n1,a\n7,x\n", ""},
        {"seed,value\n1,\"a,\nb\"\n", "seed,value\n1,\"a,\nb\"\n7,x\n", ""},
        {"\n", "", "its first line is not this run's header"},
        {"1,a\n", "", "its first line is not this run's header"},
        {"seed,value\n1", "", "its last line is cut short"},
        {"seed,value\n1,\"a,", "", "its last line is cut short"},
    };
    const std::string path = (dir / "sweep.csv").string();
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.before;
        const FileResult checked = checkCanAppendSummary(path, header);
        const FileResult appended = appendSummary(path, header, "7,x");
        EXPECT_EQ(checked.ok, c.reason.empty()) << c.before;
        EXPECT_EQ(appended.ok, c.reason.empty()) << c.before;
        EXPECT_EQ(readAll(path), c.reason.empty() ? c.after : c.before);
        if (!c.reason.empty()) {
            EXPECT_EQ(checked.error, path + ": cannot add the summary: " + c.reason);
        }
    }
}

// A run held up by another's lock says whose, once, and gives up when asked to stop.
TEST_F(HeadlessRun, ARunWaitingForASummarysLockSaysWhoseAndStopsWhenAsked) {
    const std::string path = (dir / "sweep.csv").string();
    std::ofstream(path) << "seed\n1\n";
    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // fcntl locks belong to a process: another one must hold it.
        const int fd = ::open(path.c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        ::fcntl(fd, F_SETLKW, &lock);
        [[maybe_unused]] const ssize_t said = ::write(locked[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(locked[0], &c, 1), 1);
    std::vector<std::string> notes;
    const LockWait wait{[&](const std::string& note) { notes.push_back(note); },
                        [&] { return !notes.empty(); }, std::chrono::milliseconds(50)};
    const FileResult appended = appendSummary(path, "seed", "2", wait);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_FALSE(appended.ok);
    EXPECT_EQ(notes, std::vector<std::string>{"waiting for process " + std::to_string(holder) +
                                              "'s lock on " + path});
    EXPECT_EQ(readAll(path), "seed\n1\n");
}

// Whatever changes a run is written where the run is recorded: the settings line of the
// statistics and the trajectories, and the summary's columns.
TEST_F(HeadlessRun, EverySettingThatShapesTheFlockIsRecorded) {
    const std::set<std::string> outputsOnly = {
        "--help", "--version", "--headless", "--save", "--stats", "--chart", "--trajectories",
        "--trajectory-every", "--summary", "--state-hash", "--screenshot", "--statistics-window",
        "--events",
        // pictures: how the flock is seen, not how it flies
        "--video", "--video-every", "--video-fps", "--view-size", "--camera", "--camera-distance",
        "--camera-elevation", "--draw-mode", "--numbers",
        // drawing aids: what is drawn, not how the flock flies
        "--v-formation-lines", "--land-avoidance-lines"};
    const std::string summary = (dir / "sweep.csv").string();
    // With a predator, so the hunt's settings are recorded too.
    ASSERT_EQ(run({"--frames", "0", "--heights", "flat", "--predators", "1", "--stats", "-",
                   "--summary", summary}),
              0)
        << err.str();
    const std::string settingsLine = lines(out.str()).at(0);
    const std::vector<std::string> columns = fields(lines(readAll(summary)).at(0));
    for (const OptionDoc& option : optionDocs()) {
        if (outputsOnly.count(option.name) != 0) {
            continue;
        }
        std::string name = option.name.substr(2);
        if (name == "gust") {
            name = "gusts";  // every --gust in one setting
        }
        if (name != "load") {  // named only when a file is loaded
            EXPECT_NE(settingsLine.find(" " + name + "="), std::string::npos) << name;
        }
        std::replace(name.begin(), name.end(), '-', '_');
        EXPECT_NE(std::find(columns.begin(), columns.end(), name), columns.end()) << name;
    }
    EXPECT_NE(settingsLine.find(" heights=flat "), std::string::npos) << settingsLine;
}

// A path holding a space, comma, "#", quote or line break is quoted in the settings line, which
// stays one line that a script can split.
TEST_F(HeadlessRun, OddLoadPathsAreQuotedAndKeepTheSettingsLineWhole) {
    const fs::path odd = dir / "my flock, #2 \"new\"\nfile.ini";
    ASSERT_EQ(run({"--frames", "0", "--save", odd.string()}), 0) << err.str();
    out.str("");
    ASSERT_EQ(run({"--frames", "0", "--load", odd.string(), "--stats", "-"}), 0) << err.str();
    const std::vector<std::string> all = lines(out.str());
    ASSERT_EQ(all.size(), 3u);  // the settings line, the header and one row
    const std::string quoted = "\"" + dir.string() + "/my flock, #2 \"\"new\"\"\\nfile.ini\"";
    EXPECT_NE(all[0].find(" load=" + quoted + " "), std::string::npos) << all[0];
}

TEST_F(HeadlessRun, RunsAppendingToOneSummaryAtOnceTakeTurns) {
    // Twenty processes held at a gate and let through together, so that all of them find the
    // file new at once unless the lock makes them take turns.
    const std::string path = (dir / "sweep.csv").string();
    const std::string header = "seed,value";
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> children;
    for (int k = 0; k < 20; ++k) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char c = 0;
            [[maybe_unused]] const ssize_t opened = ::read(gate[0], &c, 1);  // 0 once it opens
            const std::string row = std::to_string(k) + "," + std::string(3000, 'a' + k % 26);
            ::_exit(appendSummary(path, header, row).ok ? 0 : 1);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<std::string> all = lines(readAll(path));
    ASSERT_EQ(all.size(), 21u);
    EXPECT_EQ(all[0], header);
    std::set<int> seeds;
    for (std::size_t k = 1; k < all.size(); ++k) {
        const std::vector<std::string> row = fields(all[k]);
        ASSERT_EQ(row.size(), 2u) << all[k].substr(0, 40);
        const int seed = std::stoi(row[0]);
        EXPECT_EQ(row[1], std::string(3000, 'a' + seed % 26)) << "row of " << seed;
        seeds.insert(seed);
    }
    EXPECT_EQ(seeds.size(), 20u);
}

TEST_F(HeadlessRun, OutputsThatCannotBeWrittenStopTheRunBeforeItsFirstFrame) {
    environment.drawChart = [](const StatisticsSeries&, const std::string&, ChartFormat) {
        return std::string("picture");
    };
    std::ofstream(dir / "kept.csv") << "old";
    fs::permissions(dir / "kept.csv", fs::perms::owner_read);
    const fs::path absent = dir / "absent";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--chart", (absent / "c.png").string()}, "c.png: cannot write the chart: No such file"},
        {{"--trajectories", (absent / "t.csv.gz").string()},
         "t.csv.gz: cannot write the trajectories: No such file"},
        {{"--trajectories", (dir / "kept.csv").string()},
         "kept.csv: cannot write the trajectories: the file is read-only"},
        {{"--stats", (absent / "s.csv").string()}, "s.csv: cannot write the statistics: No such"},
        {{"--stats", (dir / "kept.csv").string()},
         "kept.csv: cannot write the statistics: the file is read-only"},
        {{"--summary", (absent / "s.csv").string()}, "s.csv: cannot add the summary: No such file"},
        {{"--summary", (dir / "kept.csv").string()},
         "kept.csv: cannot add the summary: the file is read-only"},
    };
    for (const auto& [args, reason] : cases) {
        // Something on standard output, to show that not even a first row was written.
        const std::string shown = args[0] == "--stats" ? "--trajectories" : "--stats";
        std::vector<std::string> line = {"--frames", "600", shown, "-"};
        line.insert(line.end(), args.begin(), args.end());
        out.str("");
        err.str("");
        EXPECT_EQ(run(line), 1) << args[0];
        const std::string message = err.str();
        EXPECT_NE(message.find(reason), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_EQ(out.str(), "");  // not even the first row on standard output
    }
    EXPECT_FALSE(fs::exists(absent));
    EXPECT_EQ(readAll(dir / "kept.csv"), "old");
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir)) {
        left.push_back(entry.path().filename());
    }
    EXPECT_EQ(left, std::vector<fs::path>{"kept.csv"});  // no temporary file either
}

// A device, pipe or socket takes any output as standard output takes one: written as it comes,
// with no temporary file beside it and no name changed.
TEST_F(HeadlessRun, DevicesPipesAndSocketsAreWrittenThrough) {
    const fs::path fifo = dir / "statistics";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    test::PipeReader stats([&fifo] { return ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC); });
    int ends[2];  // as bash's >(...) gives one
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    test::PipeReader events([&ends] { return ends[0]; });
    const bool strayBefore = fs::exists("/dev/null.ini");
    const int code =
        run({"--seed", "4", "--frames", "130", "--predators", "1", "--stats", fifo.string(),
             "--events", "/dev/fd/" + std::to_string(ends[1]), "--trajectories", "/dev/null",
             "--save", "/dev/null", "--summary", "/dev/null"});
    ::close(ends[1]);
    EXPECT_EQ(code, 0) << err.str();
    const std::vector<std::string> rows = lines(stats.text());
    ASSERT_EQ(rows.size(), 2 + 3u);  // the settings, the header, and 0, 1 and 2 seconds
    EXPECT_EQ(rows[0].rfind("# volarium --headless seed=4 ", 0), 0u);
    EXPECT_EQ(rows[1].rfind("time_s,flyers,", 0), 0u);
    const std::vector<std::string> hunt = lines(events.text());
    ASSERT_GE(hunt.size(), 2u);
    EXPECT_EQ(hunt[1], EventsOutput::header());
    if (!strayBefore) {
        EXPECT_FALSE(fs::exists("/dev/null.ini"));
    }
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir)) {
        left.push_back(entry.path().filename());
    }
    EXPECT_EQ(left, std::vector<fs::path>{"statistics"});
}

}  // namespace
}  // namespace volarium
