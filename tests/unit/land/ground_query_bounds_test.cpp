// The ground query's shortcuts through the surface's upper bounds must never change an answer.

#include <gtest/gtest.h>

#include "land/ground_query.h"
#include "land/landscape.h"
#include "sim/recording_renderer.h"

namespace volarium {
namespace {

TEST(GroundQueryBounds, ShortcutsGiveThePlainWalksAnswerEverywhere) {
    ManualTickSource ticks;
    SimulationClock clock(ticks);
    RecordingRenderer renderer(false);
    Random points(99);
    const auto uniform = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(points.next()) / Random::kMax;
    };
    const StructureLayout layouts[] = {StructureLayout::None, StructureLayout::OneTower,
                                       StructureLayout::TwoTowers, StructureLayout::FourTowers,
                                       StructureLayout::Pier};
    const TerrainStyle styles[] = {TerrainStyle::Green, TerrainStyle::Coastline};
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        for (const StructureLayout layout : layouts) {
            for (const TerrainStyle style : styles) {
                Random random;
                Landscape land(random, clock, seed);
                land.selectStyle(style);
                land.selectStructure(layout);
                land.randomizeHeightmap();
                land.draw(renderer);
                ASSERT_TRUE(land.isBuilt());
                const double s = land.spacingX();
                for (int i = 0; i < 4000; ++i) {
                    float x = uniform(-1300, 1300), z = uniform(-1300, 1300);
                    if (i % 4 == 0) {  // on grid lines, where cells meet
                        x = static_cast<float>((points.next() % 12) * s - 1200.0);
                    }
                    if (i % 8 == 0) {
                        z = static_cast<float>((points.next() % 12) * s - 1200.0);
                    }
                    const float y = i % 16 == 0 ? 450.0f : uniform(-420, 480);
                    ASSERT_EQ(land.isBelowGround(x, y, z),
                              isBelowSurface(land.surfaceTriangles(), s, s, x, y, z))
                        << x << "," << y << "," << z << " seed " << seed;
                }
            }
        }
    }
}

}  // namespace
}  // namespace volarium
