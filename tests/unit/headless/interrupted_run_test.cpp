// Runs that do not end well: stopped by a signal, out of disk space, or writing to a standard
// output that takes nothing. Each leaves every earlier file as it was and no file of its own.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless_run_fixture.h"

namespace volarium {
namespace {

using test::HeadlessRun;
using test::readAll;
namespace fs = std::filesystem;

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class InterruptedRun : public HeadlessRun {
protected:
    /// Earlier files of every output the runs below write.
    void writeEarlierFiles() {
        for (const char* name : {"s.csv", "t.csv.gz", "run.ini"}) {
            std::ofstream(dir / name) << "earlier " << name;
        }
    }
    void expectEarlierFilesOnly(const std::set<std::string>& others = {}) {
        std::set<std::string> expected = {"s.csv", "t.csv.gz", "run.ini"};
        expected.insert(others.begin(), others.end());
        EXPECT_EQ(filesIn(dir), expected);
        for (const char* name : {"s.csv", "t.csv.gz", "run.ini"}) {
            EXPECT_EQ(readAll(dir / name), std::string("earlier ") + name);
        }
    }
    std::vector<std::string> everyOutput() const {
        return {
            "--stats", (dir / "s.csv").string(),   "--trajectories", (dir / "t.csv.gz").string(),
            "--save",  (dir / "run.ini").string(), "--summary",      (dir / "sweep.csv").string()};
    }
};

TEST_F(InterruptedRun, AStoppedRunLeavesEveryFileAsItWasAndSaysSoInOneLine) {
    writeEarlierFiles();
    const struct {
        int signal;
        int code;
        const char* name;
    } cases[] = {{SIGINT, 130, "SIGINT"}, {SIGTERM, 143, "SIGTERM"}, {SIGHUP, 129, "SIGHUP"}};
    for (const auto& c : cases) {
        // Asked once before the first frame and then after each: the signal comes in frame 41.
        long long asked = 0;
        environment.stopSignal = [&asked, &c] { return ++asked > 41 ? c.signal : 0; };
        std::vector<std::string> args = {"--frames", "100000"};
        const std::vector<std::string> outputs = everyOutput();
        args.insert(args.end(), outputs.begin(), outputs.end());
        err.str("");
        EXPECT_EQ(run(args), c.code);
        EXPECT_EQ(err.str(), std::string("volarium: stopped by ") + c.name +
                                 " after frame 41 of 100000; no file was written\n");
        expectEarlierFilesOnly();
    }
}

// A file system that takes no more than `bytes` to a file from this process, as a full disk
// would.
int runWithFileSizeLimit(const std::vector<std::string>& args, rlim_t bytes = 100) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::string> line = {"--headless"};
        line.insert(line.end(), args.begin(), args.end());
        std::ostringstream out, err;
        ::_exit(runHeadless(parseCommandLine(line).options, out, err, {}));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(InterruptedRun, AFullDiskLeavesEveryFileAsItWasAndNoNewOne) {
    writeEarlierFiles();
    EXPECT_EQ(runWithFileSizeLimit({"--frames", "300", "--stats", (dir / "s.csv").string()}), 1);
    expectEarlierFilesOnly();
    // New files, the summary's among them, are made whole or not at all.
    EXPECT_EQ(runWithFileSizeLimit({"--frames", "300", "--stats", (dir / "new.csv").string()}), 1);
    EXPECT_EQ(runWithFileSizeLimit({"--frames", "0", "--summary", (dir / "sweep.csv").string()}),
              1);
    expectEarlierFilesOnly();
}

TEST_F(InterruptedRun, AFullDiskUnderItsLargestOutputReplacesNoneOfTheOthers) {
    writeEarlierFiles();
    std::ofstream(dir / "e.csv") << "earlier e.csv";
    // Room for the statistics, the events and the configuration, not for the trajectories.
    std::vector<std::string> args = {"--frames", "300",      "--predators",
                                     "1",        "--events", (dir / "e.csv").string()};
    const std::vector<std::string> outputs = everyOutput();
    args.insert(args.end(), outputs.begin(), outputs.end());
    EXPECT_EQ(runWithFileSizeLimit(args, 16384), 1);
    expectEarlierFilesOnly({"e.csv"});
    EXPECT_EQ(readAll(dir / "e.csv"), "earlier e.csv");
}

TEST_F(InterruptedRun, AChartThatCannotBeWrittenLeavesTheOtherFilesAsTheyWere) {
    writeEarlierFiles();
    fs::create_directories(dir / "charts");
    // The chart's folder goes during the run, after the check before the first frame.
    environment.drawChart = [this](const StatisticsSeries&, const std::string&, ChartFormat) {
        fs::remove_all(dir / "charts");
        return std::string("picture");
    };
    std::vector<std::string> args = {"--frames", "120", "--chart",
                                     (dir / "charts" / "c.png").string()};
    const std::vector<std::string> outputs = everyOutput();
    args.insert(args.end(), outputs.begin(), outputs.end());
    EXPECT_EQ(run(args), 1);
    EXPECT_EQ(err.str(), "volarium: " + (dir / "charts" / "c.png").string() +
                             ": cannot write the chart: No such file or directory\n");
    expectEarlierFilesOnly();
}

TEST_F(InterruptedRun, AStopWhileTheFilesAreCompletedLeavesThemAsTheyWere) {
    writeEarlierFiles();
    int signal = 0;
    environment.stopSignal = [&signal] { return signal; };
    // The signal comes while the outputs are being completed, after the last frame.
    environment.drawChart = [&signal](const StatisticsSeries&, const std::string&, ChartFormat) {
        signal = SIGTERM;
        return std::string("picture");
    };
    std::vector<std::string> args = {"--frames", "120", "--chart", (dir / "c.svg").string()};
    const std::vector<std::string> outputs = everyOutput();
    args.insert(args.end(), outputs.begin(), outputs.end());
    EXPECT_EQ(run(args), 128 + SIGTERM);
    EXPECT_EQ(err.str(),
              "volarium: stopped by SIGTERM after frame 120 of 120; no file was written\n");
    expectEarlierFilesOnly();
}

/// A stream buffer that takes nothing, as /dev/full does.
class FullDevice : public std::streambuf {
protected:
    int overflow(int) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(InterruptedRun, AStandardOutputThatTakesNothingFailsTheRun) {
    FullDevice full;
    std::ostream fullOut(&full);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--frames", "10"},
          std::vector<std::string>{"--frames", "10", "--stats", "-"},
          std::vector<std::string>{"--frames", "10", "--trajectories", "-"}}) {
        std::vector<std::string> line = {"--headless"};
        line.insert(line.end(), args.begin(), args.end());
        std::ostringstream errors;
        EXPECT_EQ(runHeadless(parseCommandLine(line).options, fullOut, errors, environment), 1)
            << args.back();
        EXPECT_EQ(errors.str().rfind("volarium: standard output: cannot write", 0), 0u)
            << errors.str();
        fullOut.clear();
    }
}

}  // namespace
}  // namespace volarium
