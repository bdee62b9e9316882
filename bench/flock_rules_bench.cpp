// Cost of one frame of flocking rules and motion for the whole flock, without drawing.

#include <benchmark/benchmark.h>

#include "sim/flyer.h"
#include "sim/recording_renderer.h"
#include "sim/rule_choice.h"
#include "sim/simulation.h"

namespace volarium {
namespace {

void BM_FlockRules(benchmark::State& state) {
    ManualTickSource ticks;
    RecordingRenderer renderer(false);
    Simulation doc(ticks, renderer);
    doc.switches().vFormationOn = true;
    // The library may call this function several times while it settles on an iteration count; the
    // fixed seed gives each call the same starting scatter.
    Random scatter(1);
    for (int i = 0; i < state.range(0); ++i) {
        Flyer& f = doc.appendFlyer();
        f.setPosition(static_cast<float>(scatter.next() % 2400 - 1200), 0,
                      static_cast<float>(scatter.next() % 2400 - 1200));
        // A draw of 0 gives a heading of -179 and a draw of 359 gives 180, so the range covers a
        // full turn without repeating a direction.
        f.setMotion(200, static_cast<float>(scatter.next() % 360 - 179), 0);
    }
    for (auto _ : state) {
        // Simulated time steps once per pass, before the flyers' loop, however long the pass
        // really takes.
        ticks.advanceSeconds(1.0 / 60.0);
        for (int i = 0; i < doc.flyerCount(); ++i) {
            Flyer& f = doc.flyer(i);
            // The rule is chosen anew for each flyer in each pass; separation and motion follow
            // even when it is None.
            switch (chooseFrameRule(doc.switches(), doc.random())) {
                case FrameRule::Cohesion: f.cohere(); break;
                case FrameRule::Alignment: f.align(); break;
                case FrameRule::VFormation: f.formV(); break;
                case FrameRule::Random: f.wander(); break;
                case FrameRule::None: break;
            }
            f.separate();
            f.move();
        }
        renderer.clearDrawn();
    }
}
BENCHMARK(BM_FlockRules)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace volarium
