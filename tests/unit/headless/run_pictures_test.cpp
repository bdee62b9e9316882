// The pictures a headless run hands to the program around it: which frames, in what order, with
// what record, and what a failure of theirs does to the run's other files.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "headless/run_pictures.h"
#include "sim/frame_record.h"
#include "sim/windowless_flight.h"
#include "support/headless_run_fixture.h"

namespace volarium {
namespace {

using test::fields;
using test::HeadlessRun;
using test::lines;
using test::readAll;
namespace fs = std::filesystem;

/// What a run did with its pictures, kept after the run has let them go.
struct Seen {
    /// "prepare", "camera 3", "draw 3 flyers 5", "still flyers 5", "finish"
    std::vector<std::string> calls;
    const Simulation* doc = nullptr;
    FrameRecord still;
};

class FakePictures final : public RunPictures {
public:
    FakePictures(const RunOptions& options, Seen& seen, FileResult prepared, FileResult finished)
        : options_(options), seen_(seen), prepared_(prepared), finished_(finished) {}
    FileResult prepare(WindowlessFlight& flight) override {
        seen_.calls.push_back("prepare");
        seen_.doc = &flight.doc;
        flight_ = &flight;
        return prepared_;
    }
    bool wants(long long frame) const override {
        return !options_.videoPath.empty() && (frame - 1) % options_.videoEvery == 0;
    }
    bool wantsStill() const override { return !options_.screenshotPath.empty(); }
    void placeCamera() override {
        // Before the flock moves, inside the frame: the clock has already moved on.
        seen_.calls.push_back("camera " + std::to_string(frameAt()));
    }
    void draw(long long frame, const FrameRecord& record) override {
        seen_.calls.push_back("draw " + std::to_string(frame) + " flyers " +
                              std::to_string(record.flyers.size()));
    }
    void drawStill(const FrameRecord& record) override {
        seen_.calls.push_back("still flyers " + std::to_string(record.flyers.size()));
        seen_.still = record;
    }
    FileResult finish(PendingFiles& files) override {
        seen_.calls.push_back("finish");
        if (!finished_.ok) {
            return finished_;
        }
        return files.add(options_.videoPath, "film");
    }

private:
    long long frameAt() const { return std::llround(flight_->simulatedSeconds() / options_.dt); }

    const RunOptions& options_;
    Seen& seen_;
    FileResult prepared_, finished_;
    WindowlessFlight* flight_ = nullptr;
};

class RunPicturesTest : public HeadlessRun {
protected:
    Seen seen;
    void plugIn(FileResult prepared = {true, {}}, FileResult finished = {true, {}}) {
        environment.makePictures = [this, prepared, finished](const RunOptions& options) {
            return std::make_unique<FakePictures>(options, seen, prepared, finished);
        };
    }
};

TEST_F(RunPicturesTest, WantedFramesAreRecordedAndDrawnAsTheyFly) {
    plugIn();
    ASSERT_EQ(run({"--seed", "3", "--flyers", "5", "--frames", "7", "--video",
                   (dir / "f.mp4").string(), "--video-every", "3"}),
              0)
        << err.str();
    const std::vector<std::string> expected = {
        "prepare",         "camera 1", "draw 1 flyers 5", "camera 4",
        "draw 4 flyers 5", "camera 7", "draw 7 flyers 5", "finish"};
    EXPECT_EQ(seen.calls, expected);
}

// The film's frames show each flyer where its frame began, as the window does; the still, after
// the last frame, the flock as that frame left it: the trajectories' last rows and what --save
// writes. Each line the last frame's rules drew stays beside the flyer that drew it.
TEST_F(RunPicturesTest, TheStillShowsTheFlockAsTheLastFrameLeftIt) {
    plugIn();
    const std::string trajectories = (dir / "t.csv").string();
    ASSERT_EQ(
        run({"--seed", "4", "--flyers", "30", "--frames", "60", "--v-formation", "on", "--video",
             (dir / "f.mp4").string(), "--video-every", "20", "--screenshot",
             (dir / "s.png").string(), "--trajectories", trajectories, "--trajectory-every", "60"}),
        0)
        << err.str();
    const std::vector<std::string> expected = {
        "prepare",           "camera 1",  "draw 1 flyers 30",  "camera 21",
        "draw 21 flyers 30", "camera 41", "draw 41 flyers 30", "camera 60",
        "still flyers 30",   "finish"};
    EXPECT_EQ(seen.calls, expected);

    std::vector<Point3> last;
    for (const std::string& row : lines(readAll(trajectories))) {
        const std::vector<std::string> f = fields(row);
        if (f.size() == 9 && f[0] == "60") {
            last.push_back({std::stof(f[3]), std::stof(f[4]), std::stof(f[5])});
        }
    }
    const FrameRecord& still = seen.still;
    ASSERT_EQ(last.size(), still.flyers.size());
    int drawn = 0;
    for (std::size_t i = 0; i < last.size(); ++i) {
        const FlyerPose& pose = still.flyers[i];
        EXPECT_EQ(pose.position, last[i]) << "flyer " << i + 1;
        for (int k = 0; k < pose.lineCount; ++k, ++drawn) {
            const Point3& from = still.lines[static_cast<std::size_t>(pose.firstLine + k)].from;
            EXPECT_LT(from.distanceTo(pose.position), 1e-3f) << "flyer " << i + 1;
        }
    }
    EXPECT_GT(drawn, 0);  // formation lines, each from its follower
}

// Drawing is only looking: the flock flies the same bits with pictures and without.
TEST_F(RunPicturesTest, PicturesLeaveTheFlockAsItFlies) {
    const std::vector<std::string> args = {"--seed",   "9",  "--flyers", "30",
                                           "--frames", "90", "--stats",  "-"};
    ASSERT_EQ(run(args), 0);
    const std::string without = out.str();
    out.str("");
    plugIn();
    std::vector<std::string> filmed = args;
    filmed.insert(filmed.end(),
                  {"--video", (dir / "f.webm").string(), "--screenshot", (dir / "s.png").string()});
    ASSERT_EQ(run(filmed), 0) << err.str();
    EXPECT_EQ(lines(out.str()), lines(without));
}

// A program that cannot draw, pictures that cannot start and pictures that cannot be finished:
// one line, exit 1, and none of the run's other files in place.
TEST_F(RunPicturesTest, FailuresStopTheRunWithOneLineAndNoFile) {
    const std::string stats = (dir / "stats.csv").string();
    const struct {
        bool plugged;
        FileResult prepared, finished;
        std::string message;
        bool flown;
    } cases[] = {
        {false, {true, {}}, {true, {}}, "volarium: this program cannot draw pictures\n", false},
        {true,
         {false, "--video: no OpenGL here"},
         {true, {}},
         "volarium: --video: no OpenGL here\n",
         false},
        {true,
         {true, {}},
         {false, "f.mp4: cannot write the film: disk full"},
         "volarium: f.mp4: cannot write the film: disk full\n",
         true},
    };
    for (const auto& c : cases) {
        seen = {};
        err.str("");
        environment.makePictures = nullptr;
        if (c.plugged) {
            plugIn(c.prepared, c.finished);
        }
        EXPECT_EQ(run({"--frames", "5", "--stats", stats, "--video", (dir / "f.mp4").string()}), 1);
        EXPECT_EQ(err.str(), c.message);
        EXPECT_EQ(std::count(seen.calls.begin(), seen.calls.end(), "draw 1 flyers 20"),
                  c.flown ? 1 : 0);
        EXPECT_FALSE(fs::exists(stats));
    }
}

}  // namespace
}  // namespace volarium
