// The view's CPU maths at the flock sizes a buffers-and-shaders renderer draws:
//   BM_FlyerTransforms - every flyer's body matrix and the animated bird's two wing matrices,
//                        once per frame;
//   BM_RayPick         - one pick under the cursor by rays, over a flock spread in front of the
//                        camera, the cursor swept across the middle of the view.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "base/random.h"
#include "gfx/flyer_transform.h"
#include "gfx/ray_picking.h"
#include "gfx/view_projection.h"
#include "sim/frame_record.h"

namespace volarium {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

/// A flock of `count` animated birds in a box in front of the camera, turned every way, with
/// their wings anywhere in their beat.
FrameRecord spreadFlock(int count) {
    Random random(3);
    const auto between = [&random](float low, float high) {
        return low +
               (high - low) * static_cast<float>(random.next()) / static_cast<float>(Random::kMax);
    };
    FrameRecord record;
    for (int i = 0; i < count; ++i) {
        FlyerPose pose;
        pose.index = i;
        pose.position = {between(-1500, 1500), between(-1000, 1000), between(-2000, 0)};
        pose.direction = {between(-1, 1), between(-1, 1), between(-1, 1)};
        pose.wingRoll = between(-25, 25);
        record.flyers.push_back(pose);
    }
    return record;
}

void BM_FlyerTransforms(benchmark::State& state) {
    const FrameRecord record = spreadFlock(static_cast<int>(state.range(0)));
    std::vector<FlyerMatrices> matrices(record.flyers.size());
    for (auto _ : state) {
        std::size_t at = 0;
        for (const FlyerPose& pose : record.flyers) {
            matrices[at++] = flyerMatrices(pose, 9.5f, true);
        }
        benchmark::DoNotOptimize(matrices.data());
        benchmark::ClobberMemory();
    }
    state.counters["flyers"] = static_cast<double>(record.flyers.size());
}

void BM_RayPick(benchmark::State& state) {
    const FrameRecord record = spreadFlock(static_cast<int>(state.range(0)));
    const FlockShapes shapes{[](int) { return MeshType::AnimatedBird; }, 70.0f};
    const PickView view{lookAt({0, 0, 1000}, {0, 0, -1000}, {0, 1, 0}),
                        viewProjection(kWidth, kHeight), kWidth, kHeight};
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pickFlyerByRay(record, shapes, view, 200 + x, 300));
        x = (x + 7) % 400;
    }
    state.counters["flyers"] = static_cast<double>(record.flyers.size());
}

BENCHMARK(BM_FlyerTransforms)->Arg(200)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RayPick)->Arg(200)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace volarium
