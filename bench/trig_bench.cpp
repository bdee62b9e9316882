// The simulation's own trigonometry against the C library's, over the arguments the flock gives
// them: headings and climbs in radians, a climb's sine, a bearing's ratio, sums of sines.
//   BM_Sin, BM_Cos, BM_Asin, BM_Atan, BM_Atan2 - /0 ours (volarium::trig), /1 the C library's;
//   each over 4096 arguments a pass, counted as items.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "base/portable_trig.h"

namespace volarium {
namespace {

constexpr int kArguments = 4096;

std::vector<double> uniform(double low, double high, std::uint64_t seed) {
    std::mt19937_64 bits(seed);
    std::vector<double> values(kArguments);
    for (double& v : values) {
        v = low + (high - low) * static_cast<double>(bits() >> 11) * 0x1p-53;
    }
    return values;
}

template <typename Ours, typename Theirs>
void unary(benchmark::State& state, const std::vector<double>& xs, Ours ours, Theirs theirs) {
    const bool own = state.range(0) == 0;
    for (auto _ : state) {
        double sum = 0.0;
        if (own) {
            for (const double x : xs) {
                sum += ours(x);
            }
        } else {
            for (const double x : xs) {
                sum += theirs(x);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kArguments);
    state.SetLabel(own ? "ours" : "C library");
}

// Headings of -180..180 degrees and a little past, as the rules turn them.
void BM_Sin(benchmark::State& state) {
    static const std::vector<double> xs = uniform(-3.5, 3.5, 1);
    unary(
        state, xs, [](double x) { return trig::sin(x); }, [](double x) { return std::sin(x); });
}

void BM_Cos(benchmark::State& state) {
    static const std::vector<double> xs = uniform(-3.5, 3.5, 2);
    unary(
        state, xs, [](double x) { return trig::cos(x); }, [](double x) { return std::cos(x); });
}

// A climb: the vertical share of a flyer's velocity.
void BM_Asin(benchmark::State& state) {
    static const std::vector<double> xs = uniform(-1.0, 1.0, 3);
    unary(
        state, xs, [](double x) { return trig::asin(x); }, [](double x) { return std::asin(x); });
}

// A bearing: -x / z of an offset, any size.
void BM_Atan(benchmark::State& state) {
    static const std::vector<double> xs = uniform(-20.0, 20.0, 4);
    unary(
        state, xs, [](double x) { return trig::atan(x); }, [](double x) { return std::atan(x); });
}

// The flock's centre across the wrap: sums of sines and cosines, every quadrant.
void BM_Atan2(benchmark::State& state) {
    static const std::vector<double> ys = uniform(-150.0, 150.0, 5);
    static const std::vector<double> xs = uniform(-150.0, 150.0, 6);
    const bool own = state.range(0) == 0;
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < kArguments; ++i) {
            const auto k = static_cast<std::size_t>(i);
            sum += own ? trig::atan2(ys[k], xs[k]) : std::atan2(ys[k], xs[k]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kArguments);
    state.SetLabel(own ? "ours" : "C library");
}

BENCHMARK(BM_Sin)->Arg(0)->Arg(1);
BENCHMARK(BM_Cos)->Arg(0)->Arg(1);
BENCHMARK(BM_Asin)->Arg(0)->Arg(1);
BENCHMARK(BM_Atan)->Arg(0)->Arg(1);
BENCHMARK(BM_Atan2)->Arg(0)->Arg(1);

}  // namespace
}  // namespace volarium
