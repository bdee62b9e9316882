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

using test::HeadlessRun;
using test::lines;
namespace fs = std::filesystem;

/// What a run did with its pictures, kept after the run has let them go.
struct Seen {
    std::vector<std::string> calls;  ///< "prepare", "camera 3", "draw 3 flyers 5", "finish"
    const Simulation* doc = nullptr;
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
        return (frame - 1) % options_.videoEvery == 0 || frame == options_.frames;
    }
    void placeCamera() override {
        // Before the flock moves, inside the frame: the clock has already moved on.
        seen_.calls.push_back("camera " + std::to_string(frameAt()));
    }
    void draw(long long frame, const FrameRecord& record) override {
        seen_.calls.push_back("draw " + std::to_string(frame) + " flyers " +
                              std::to_string(record.flyers.size()));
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
