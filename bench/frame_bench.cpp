// Milliseconds per frame of the whole simulation as the program runs it: one idle pass (the
// per-idle step and the scene draw) over the default scene, Coastline with the Pier and the
// animated sea, default rules, drawing recorded nowhere.

#include <benchmark/benchmark.h>

#include "sim/recording_renderer.h"
#include "sim/simulation.h"

namespace volarium {
namespace {

void BM_Frame(benchmark::State& state) {
    ManualTickSource ticks(1'000'000'000);
    RecordingRenderer renderer(false);
    Simulation doc(ticks, renderer);
    doc.setSeedSource([] { return 1u; });
    doc.setTargetCount(static_cast<int>(state.range(0)));
    doc.setUpScene();
    // Let the flock settle into its usual spread before timing.
    for (int i = 0; i < 300; ++i) {
        ticks.advanceSeconds(1.0 / 60.0);
        doc.stepFlock();
        doc.drawScene();
    }
    for (auto _ : state) {
        ticks.advanceSeconds(1.0 / 60.0);
        doc.stepFlock();
        doc.drawScene();
        renderer.clearDrawn();
    }
    state.counters["flyers"] = doc.flyerCount();
}
BENCHMARK(BM_Frame)
    ->Arg(20)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace volarium
