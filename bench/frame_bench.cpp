// Milliseconds per frame of the whole simulation as a run without a window flies it: one idle
// pass (the per-idle step and the frame) with the default rules, nothing recorded, over the
// default scene (Coastline with the Pier and the animated sea) and over no landscape. Each frame
// also counts the heap allocations it makes: a steady frame makes none.
//
// The whole-flock scan the neighbour grid replaced is kept as a measure: BM_Frame_WholeFlockScan
// flies the same flocks the way every flyer once scanned every other.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "land/landscape.h"
#include "sim/simulation.h"
#include "sim/windowless_flight.h"
#include "stats/flock_statistics.h"

namespace volarium {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

/// A seeded flock of `count` flyers, settled into its usual spread.
struct SettledFlock {
    WindowlessFlight flight;
    Simulation& doc = flight.doc;

    SettledFlock(int count, bool landscape, NeighbourSearch search) {
        doc.setSeedSource([] { return 1u; });
        doc.setTargetCount(count);
        doc.flock().setNeighbourSearch(search);
        doc.setUpScene();
        if (!landscape) {
            doc.landscape()->drawNothing();
        }
        for (int i = 0; i < 300; ++i) {
            frame();
        }
    }
    void frame() { flight.frame(kFrameSeconds); }
};

void runFrames(benchmark::State& state, bool landscape, NeighbourSearch search) {
    SettledFlock flock(static_cast<int>(state.range(0)), landscape, search);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = heapAllocations();
        flock.frame();
        allocations += heapAllocations() - before;
    }
    state.counters["flyers"] = flock.doc.flyerCount();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_Frame(benchmark::State& state) {
    runFrames(state, true, NeighbourSearch::Grid);
}
void BM_Frame_NoLandscape(benchmark::State& state) {
    runFrames(state, false, NeighbourSearch::Grid);
}
void BM_Frame_WholeFlockScan(benchmark::State& state) {
    runFrames(state, true, NeighbourSearch::WholeFlock);
}

/// The flock statistics of one moment, as --stats takes them once a simulated second.
void BM_Statistics(benchmark::State& state) {
    SettledFlock flock(static_cast<int>(state.range(0)), true, NeighbourSearch::Grid);
    for (auto _ : state) {
        benchmark::DoNotOptimize(measureFlock(flock.doc));
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(200)->Arg(2000)->Arg(9999)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Frame)->Arg(20)->Apply(sizes);
BENCHMARK(BM_Frame_NoLandscape)->Apply(sizes);
BENCHMARK(BM_Frame_WholeFlockScan)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistics)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace volarium
