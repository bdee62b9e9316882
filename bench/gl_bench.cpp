// A frame of the 3-D view with no display, split into its parts, at 1280 x 720 on this machine's
// OpenGL (llvmpipe through EGL, no X server), over the default scene (Coastline, Pier, animated
// sea, default rules) seen from the program's landscape view:
//   BM_Step     - the flock's step alone: advanceFrame, recording the frame (manual time);
//   BM_Draw     - the drawing alone: clear, camera and lights, the same recorded frame drawn
//                 again, and glFinish, so the time is the drawing's and not the queue's;
//                 `fps` counts draws per second of wall time;
//   BM_ReadBack - a picture just drawn read back, as a film or a still reads it (the drawing
//                 before each read is not timed);
// and the drawing's own parts, each waited for:
//   BM_Batch    - the recorded frame dressed as draw data (SceneBatcher), on the CPU;
//   BM_Upload   - that draw data into the renderer's buffers;
//   BM_Render   - the uploaded batch drawn.
// Each for 200 flyers of each shape, 2,000 animated birds and the largest flock a run flies
// (9,999 small birds), all in Gouraud mode.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "camera/camera_start.h"
#include "gfx/camera_transform.h"
#include "gfx/gl_api.h"
#include "gfx/gl_renderer.h"
#include "gfx/scene_batcher.h"
#include "offscreen/offscreen_view.h"
#include "platform/heap_tuning.h"
#include "sim/frame_record.h"
#include "sim/simulation.h"
#include "sim/windowless_flight.h"

namespace volarium {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kDt = 1.0 / 60.0;
/// Frames flown before anything is timed, so the flock has left its random start.
constexpr int kSettleFrames = 120;
/// Long enough for a few frames of the largest flocks, which take a fifth of a second to draw.
constexpr double kMinSeconds = 2.0;
constexpr int kReadBacks = 30;

struct SceneCase {
    const char* shape;
    MeshType mesh;
    int flyers;
};

constexpr SceneCase kScenes[] = {
    {"tetrahedron", MeshType::Tetrahedron, 200},
    {"small_bird", MeshType::SmallBird, 200},
    {"animated_bird", MeshType::AnimatedBird, 200},
    {"animated_bird", MeshType::AnimatedBird, 2000},
    // 10,000 is one more than a simulation flies.
    {"small_bird", MeshType::SmallBird, Simulation::kMaxHeadlessFlyers},
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// One scene, settled, its last frame recorded and drawn once (which builds what the drawing
/// keeps from frame to frame), with a view of it. The flock is sized as a run's --flyers sizes it:
/// the target count before set-up, with seed 1.
class Scene {
public:
    explicit Scene(const SceneCase& c) {
        flight_.doc.setSeedSource([] { return 1u; });
        flight_.doc.setTargetCount(c.flyers);
        flight_.doc.setUpScene();
        view_ = OffscreenView::create(flight_.doc, flight_.ticks, kWidth, kHeight, error_);
        if (!view_) {
            return;
        }
        view_->look.meshType = c.mesh;
        view_->look.drawMode = DrawMode::Gouraud;
        renderer_ = GlRenderer::create(error_);
        if (!renderer_) {
            view_.reset();
            return;
        }
        startCamera(CameraStart{}, view_->cameraControl(), view_->camera());
        for (int i = 0; i < kSettleFrames; ++i) {
            step();
        }
        draw();
        view_->readPixels(pixels_);
    }
    ~Scene() {
        renderer_.reset();  // while the view's context is current
        view_.reset();      // before the document it looks at
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    bool ready() const { return view_ != nullptr; }
    const std::string& error() const { return error_; }
    int flyers() const { return flight_.doc.flyerCount(); }

    /// One idle pass on simulated time; returns the seconds its advanceFrame took.
    double step() {
        double seconds = 0.0;
        flight_.ticks.advanceSeconds(kDt);
        flight_.doc.idlePass(
            [&] {
                const Clock::time_point start = Clock::now();
                flight_.doc.advanceFrame(&record_);
                seconds = secondsSince(start);
            },
            FrameRateUpkeep::None);
        return seconds;
    }
    /// The last recorded frame drawn as a film's frame draws it, waited for.
    void draw() {
        view_->placeCamera();
        view_->draw(record_);
        glFinish();
    }
    void readBack() { view_->readPixels(pixels_); }

    /// The drawing's parts as the view goes through them, each waited for; the seconds each took.
    double batch() {
        view_->look.camera = view_->camera().position();
        return timed([&] { batch_ = &batcher_.batch(record_, view_->look); });
    }
    double upload() {
        return timed([&] {
            renderer_->upload(*batch_);
            glFinish();
        });
    }
    double render() {
        const ViewFrame frame = viewFrameOf(viewMatrix(view_->camera().currentView()), kWidth,
                                            kHeight, view_->background);
        return timed([&] {
            renderer_->drawUploaded(*batch_, frame);
            glFinish();
        });
    }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    template <typename Work>
    static double timed(Work work) {
        const Clock::time_point start = Clock::now();
        work();
        return secondsSince(start);
    }

    WindowlessFlight flight_;
    std::unique_ptr<OffscreenView> view_;
    SceneBatcher batcher_;
    std::unique_ptr<GlRenderer> renderer_;  ///< the view's parts, apart, in its context
    const SceneBatch* batch_ = nullptr;
    FrameRecord record_;
    std::vector<std::uint8_t> pixels_;
    std::string error_;
};

/// The scene of the running benchmark. Each scene's benchmarks run one after the other, so each is
/// built once; the last goes at the end of main(), while EGL is still loaded.
std::unique_ptr<Scene> currentScene;
int currentIndex = -1;

Scene* sceneFor(benchmark::State& state, int index) {
    if (index != currentIndex) {
        currentScene.reset();  // one context and flock at a time
        currentScene = std::make_unique<Scene>(kScenes[index]);
        currentIndex = index;
    }
    if (!currentScene->ready()) {
        state.SkipWithError(("no OpenGL without a display: " + currentScene->error()).c_str());
        return nullptr;
    }
    return currentScene.get();
}

void BM_Step(benchmark::State& state, int index) {
    Scene* scene = sceneFor(state, index);
    if (!scene) {
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(scene->step());
    }
    state.counters["flyers"] = scene->flyers();
}

void BM_Draw(benchmark::State& state, int index) {
    Scene* scene = sceneFor(state, index);
    if (!scene) {
        return;
    }
    // Wall time: llvmpipe draws on threads of its own, so this thread's CPU time would flatter it.
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        scene->draw();
    }
    state.counters["fps"] = static_cast<double>(state.iterations()) / secondsSince(start);
    state.counters["flyers"] = scene->flyers();
}

void BM_ReadBack(benchmark::State& state, int index) {
    Scene* scene = sceneFor(state, index);
    if (!scene) {
        return;
    }
    // Each read of a picture just drawn, as a film reads it: the same picture read again and
    // again would come from the cache.
    for (auto _ : state) {
        scene->draw();
        const Clock::time_point start = Clock::now();
        scene->readBack();
        state.SetIterationTime(secondsSince(start));
        benchmark::DoNotOptimize(scene->pixels().data());
    }
    state.counters["flyers"] = scene->flyers();
}

/// The drawing's parts, in order.
enum class DrawPart { Batch, Upload, Render };

/// Each iteration goes through the parts up to `timed`, and times that one.
void BM_DrawPart(benchmark::State& state, int index, DrawPart timed) {
    Scene* scene = sceneFor(state, index);
    if (!scene) {
        return;
    }
    for (auto _ : state) {
        double seconds = scene->batch();
        if (timed != DrawPart::Batch) {
            seconds = scene->upload();
        }
        if (timed == DrawPart::Render) {
            seconds = scene->render();
        }
        state.SetIterationTime(seconds);
    }
    state.counters["flyers"] = scene->flyers();
}

/// Each scene's parts side by side: this machine's speed drifts over minutes, so the parts
/// of one frame are compared only when measured together.
void registerScenes() {
    for (int i = 0; i < static_cast<int>(std::size(kScenes)); ++i) {
        const std::string scene =
            std::string(kScenes[i].shape) + "/" + std::to_string(kScenes[i].flyers);
        benchmark::RegisterBenchmark(("BM_Step/" + scene).c_str(), BM_Step, i)
            ->UseManualTime()
            ->MinTime(kMinSeconds)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Draw/" + scene).c_str(), BM_Draw, i)
            ->UseRealTime()
            ->MinTime(kMinSeconds)
            ->Unit(benchmark::kMillisecond);
        const std::pair<std::string, DrawPart> parts[] = {{"BM_Batch/", DrawPart::Batch},
                                                          {"BM_Upload/", DrawPart::Upload},
                                                          {"BM_Render/", DrawPart::Render}};
        for (const auto& [name, part] : parts) {
            benchmark::RegisterBenchmark((name + scene).c_str(), BM_DrawPart, i, part)
                ->UseManualTime()
                ->MinTime(kMinSeconds / 2)
                ->Unit(benchmark::kMillisecond);
        }
        // A count, not a time: each read is timed alone, but a draw comes before each.
        benchmark::RegisterBenchmark(("BM_ReadBack/" + scene).c_str(), BM_ReadBack, i)
            ->UseManualTime()
            ->Iterations(kReadBacks)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace
}  // namespace volarium

int main(int argc, char** argv) {
    volarium::keepHeapForFrames();  // as the program does: see there why
    volarium::registerScenes();
    benchmark::Initialize(&argc, argv);
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks();
    volarium::currentScene.reset();
    benchmark::Shutdown();
    return ran > 0 ? 0 : 1;  // a filter that matches nothing is a mistake, not a pass
}
