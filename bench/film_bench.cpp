// Milliseconds per frame of a film made without a display, at 1280 x 720 with 200 small birds
// over the default scene, on this machine's OpenGL (llvmpipe through EGL, no X server):
//   BM_FilmDraw    - the drawing: the frame flown and recorded, drawn, and its pixels read back;
//   BM_FilmEncode  - the encoding alone, of a drawn frame, by the film's own thread (waited for);
//   BM_FilmFrame   - both as a run makes a film: each frame drawn while the last is encoded.
// Each film is written to the temporary folder and removed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "offscreen/offscreen_view.h"
#include "offscreen/video_encoder.h"
#include "platform/heap_tuning.h"
#include "sim/frame_record.h"
#include "sim/windowless_flight.h"

namespace volarium {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kDt = 1.0 / 60.0;

/// The default scene with 200 small birds, settled, and the view of it.
struct FilmScene {
    WindowlessFlight flight;
    std::unique_ptr<OffscreenView> view;
    FrameRecord record;

    FilmScene() {
        flight.doc.setSeedSource([] { return 1u; });
        flight.doc.setTargetCount(200);
        flight.doc.setUpScene();
        std::string why;
        view = OffscreenView::create(flight.doc, flight.ticks, kWidth, kHeight, why);
        if (!view) {
            std::fprintf(stderr, "no OpenGL without a display: %s\n", why.c_str());
            return;
        }
        for (int i = 0; i < 120; ++i) {
            drawInto(pixels);
        }
    }
    void drawInto(std::vector<std::uint8_t>& into) {
        flight.frame(kDt, record, [this] { view->placeCamera(); });
        view->draw(record);
        view->readPixels(into);
    }
    std::vector<std::uint8_t> pixels;
};

std::string filmPath(VideoFormat format) {
    return (std::filesystem::temp_directory_path() /
            (format == VideoFormat::Mp4 ? "volarium-film-bench.mp4" : "volarium-film-bench.webm"))
        .string();
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FilmDraw(benchmark::State& state) {
    FilmScene scene;
    if (!scene.view) {
        state.SkipWithError("no OpenGL");
        return;
    }
    for (auto _ : state) {
        scene.drawInto(scene.pixels);
    }
}

/// Films a frame per iteration, each filled by fill(scene, buffer), in the format the argument
/// names: the encoding's time per frame, and the flush at the end.
template <typename Fill>
void filmFrames(benchmark::State& state, Fill fill) {
    const auto format = static_cast<VideoFormat>(state.range(0));
    FilmScene scene;
    if (!scene.view) {
        state.SkipWithError("no OpenGL");
        return;
    }
    VideoEncoder film;
    if (!film.open(filmPath(format), format, kWidth, kHeight, 30.0).ok) {
        state.SkipWithError("cannot write the film");
        return;
    }
    long long frames = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> buffer = film.takeBuffer();
        fill(scene, buffer);
        film.encode(std::move(buffer));
        ++frames;
    }
    const auto start = std::chrono::steady_clock::now();
    PendingFiles unplaced;  // the film is never put in place: its temporary file goes with this
    film.finish(unplaced);  // what the encoder still holds is part of the encoding
    state.counters["encode_ms"] = film.encodingSeconds() * 1000.0 / static_cast<double>(frames);
    state.counters["flush_ms"] = secondsSince(start) * 1000.0;
}

/// The encoding alone: every frame the same settled picture, copied in (a lower bound: a still
/// picture encodes cheaper than a moving one).
void BM_FilmEncode(benchmark::State& state) {
    filmFrames(state,
               [](FilmScene& scene, std::vector<std::uint8_t>& buffer) { buffer = scene.pixels; });
}

/// A film's whole frame: flown, drawn, read back and encoded.
void BM_FilmFrame(benchmark::State& state) {
    filmFrames(state,
               [](FilmScene& scene, std::vector<std::uint8_t>& buffer) { scene.drawInto(buffer); });
}

BENCHMARK(BM_FilmDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_FilmEncode)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"webm"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(BM_FilmFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"webm"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace volarium

int main(int argc, char** argv) {
    volarium::keepHeapForFrames();  // as the program does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
