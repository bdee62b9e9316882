// Frames per second of the 3-D view on this machine's OpenGL, at 800 x 600:
//   BM_SceneDraw  - the real frame: the flock's frame recorded (the landscape's step, then every
//                   flyer's rule, pose and motion), then clear, camera, lights and the record
//                   drawn;
//   BM_RawLists   - the drawing alone: the same record drawn again, with no frame flown;
//   BM_HoverPick  - one pick under the cursor, by full selection pass and by bounding spheres.
// Each pass ends with glFinish, so the time is the drawing's, not the queue's. Needs a display
// (Xvfb will do). The context belongs to main() and ends before the application does: destroying
// it needs the display connection that the application closes.

#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <chrono>
#include <cstdio>
#include <memory>

#include "gfx/flock_look.h"
#include "gfx/frame_drawing.h"
#include "gfx/gl_scene_renderer.h"
#include "gfx/gl_view.h"
#include "gfx/picking.h"
#include "platform/heap_tuning.h"
#include "sim/simulation.h"
#include "sim/windowless_flight.h"

namespace volarium {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

/// One context and framebuffer for the whole run, current from creation to the end.
class GlTarget {
public:
    GlTarget() {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setVersion(2, 1);
        format.setDepthBufferSize(24);
        context_.setFormat(format);
        if (!context_.create()) {
            return;
        }
        surface_.setFormat(context_.format());
        surface_.create();
        if (!context_.makeCurrent(&surface_)) {
            return;
        }
        framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight,
                                                                  QOpenGLFramebufferObject::Depth);
        ready_ = framebuffer_->bind();
    }
    ~GlTarget() {
        framebuffer_.reset();  // while its context is current
        context_.doneCurrent();
    }
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    bool ready() const { return ready_; }

private:
    QOpenGLContext context_;
    QOffscreenSurface surface_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
    bool ready_ = false;
};

/// The default scene (Coastline, Pier, animated sea, default rules) with `count` flyers of one
/// shape, seen from above and behind as the program's landscape view shows it.
struct Scene {
    WindowlessFlight flight;
    Simulation& doc = flight.doc;
    GlSceneRenderer renderer;
    FrameDrawer drawer{renderer};
    FrameRecord record;
    FlockLook look;
    CameraTransform camera = [] { gluLookAt(0, 1800, 2600, 0, -300, 0, 0, 1, 0); };

    Scene(MeshType type, int count) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glShadeModel(GL_SMOOTH);
        glClearColor(0.1f, 0.7f, 1.0f, 0.0f);
        setProjection(kWidth, kHeight);
        setupLighting();
        doc.setSeedSource([] { return 1u; });
        look.meshType = type;
        doc.setTargetCount(count);
        doc.setUpScene();
        for (int i = 0; i < 120; ++i) {  // settle the flock
            frame();
        }
    }
    void frame() {
        flight.frame(1.0 / 60.0, &record);
        draw();
    }
    /// The last frame's record drawn as the view draws it.
    void draw() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        camera();
        placeLights();
        drawer.draw(record, look);
        glFinish();
    }
};

/// Frames per second of wall time: the drawing runs on llvmpipe's threads too, so the CPU time
/// of this thread would flatter it.
class WallRate {
public:
    WallRate() : start_(std::chrono::steady_clock::now()) {}
    void report(benchmark::State& state, const Scene& scene) const {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        state.counters["fps"] = static_cast<double>(state.iterations()) / seconds;
        state.counters["flyers"] = scene.doc.flyerCount();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

void BM_SceneDraw(benchmark::State& state) {
    Scene scene(static_cast<MeshType>(state.range(0)), static_cast<int>(state.range(1)));
    const WallRate rate;
    for (auto _ : state) {
        scene.frame();
    }
    rate.report(state, scene);
}

void BM_RawLists(benchmark::State& state) {
    Scene scene(static_cast<MeshType>(state.range(0)), static_cast<int>(state.range(1)));
    const WallRate rate;
    for (auto _ : state) {
        scene.draw();
    }
    rate.report(state, scene);
}

void BM_HoverPick(benchmark::State& state) {
    Scene scene(MeshType::SmallBird, 200);
    const auto method = static_cast<PickMethod>(state.range(0));
    int x = 0;
    for (auto _ : state) {
        // Sweep the cursor across the middle of the view.
        benchmark::DoNotOptimize(pickFlyer(scene.doc,
                                           {scene.renderer, scene.drawer, scene.record, scene.look},
                                           scene.camera, 200 + x, 300, method));
        x = (x + 7) % 400;
    }
    state.counters["flyers"] = scene.doc.flyerCount();
}

/// Each scene case right before its raw case: this machine's speed drifts over minutes, so the
/// two are compared only when measured side by side.
void registerDrawPairs() {
    for (const int type : {0, 1, 2}) {
        for (const int count : {20, 200}) {
            for (auto* b : {benchmark::RegisterBenchmark("BM_SceneDraw", BM_SceneDraw),
                            benchmark::RegisterBenchmark("BM_RawLists", BM_RawLists)}) {
                b->Args({type, count})
                    ->ArgNames({"shape", "flyers"})
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(0.5)
                    ->UseRealTime()
                    ->Repetitions(3)
                    ->ReportAggregatesOnly(true);
            }
        }
    }
}

}  // namespace

void registerGlBenchmarks() {
    benchmark::RegisterBenchmark("BM_HoverPick", BM_HoverPick)
        ->Arg(0)
        ->Arg(1)
        ->ArgNames({"bounding_spheres"})
        ->Unit(benchmark::kMicrosecond);
    registerDrawPairs();
}

}  // namespace volarium

int main(int argc, char** argv) {
    volarium::keepHeapForFrames();  // as the program does: see there why
    QGuiApplication app(argc, argv);
    volarium::registerGlBenchmarks();
    benchmark::Initialize(&argc, argv);
    {
        // Every benchmark draws into this; it ends here, while the application still holds the
        // display connection that its destruction needs.
        const volarium::GlTarget target;
        if (!target.ready()) {
            std::fputs("no OpenGL context: is there an X display (Xvfb)?\n", stderr);
            return 1;
        }
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
