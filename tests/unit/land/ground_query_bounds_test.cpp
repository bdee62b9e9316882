// The ground query's shortcuts through the surface's upper bounds, and the cheaper upper and lower
// bounds land avoidance asks first, must never change an answer.

#include <gtest/gtest.h>

#include <cmath>

#include "base/flight_math.h"
#include "base/height_bounds.h"
#include "land/ground_query.h"
#include "land/landscape.h"

namespace volarium {
namespace {

TEST(GroundQueryBounds, ShortcutsGiveThePlainWalksAnswerEverywhere) {
    ManualTickSource ticks;
    SimulationClock clock(ticks);
    Random points(99);
    const auto uniform = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(points.next()) / Random::kMax;
    };
    const StructureLayout layouts[] = {StructureLayout::None, StructureLayout::OneTower,
                                       StructureLayout::TwoTowers, StructureLayout::FourTowers,
                                       StructureLayout::Pier};
    const TerrainStyle styles[] = {TerrainStyle::Green, TerrainStyle::Coastline};
    int clearlyAbove = 0, above = 0, clearlyBelow = 0, underground = 0;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        for (const StructureLayout layout : layouts) {
            for (const TerrainStyle style : styles) {
                Random random;
                Landscape land(random, clock, seed);
                land.selectStyle(style);
                land.selectStructure(layout);
                land.randomizeHeightmap();
                land.step();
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
                    if (i % 5 == 0) {  // on the edges of the bounds' bins
                        x = static_cast<float>(
                            HeightBounds::binStart(static_cast<int>(points.next() % 45)));
                    }
                    const float y = i % 16 == 0 ? 450.0f : uniform(-420, 480);
                    const bool below = isBelowSurface(land.surfaceTriangles(), s, s, x, y, z);
                    ASSERT_EQ(land.isBelowGround(x, y, z), below)
                        << x << "," << y << "," << z << " seed " << seed;
                    const HeightBounds& bounds = *land.heightBounds();
                    ASSERT_FALSE(below && bounds.clearlyAbove(x, y, z))
                        << x << "," << y << "," << z << " seed " << seed;
                    ASSERT_FALSE(!below && bounds.clearlyBelow(x, y, z))
                        << x << "," << y << "," << z << " seed " << seed;
                    clearlyAbove += bounds.clearlyAbove(x, y, z);
                    above += !below;
                    clearlyBelow += bounds.clearlyBelow(x, y, z);
                    underground += below;
                }
                // A whole look-ahead's region, across the seams too: just above its highest
                // bound, no point of it is below the ground.
                for (int i = 0; i < 300; ++i) {
                    const double x0 = uniform(-1500, 1500), z0 = uniform(-1500, 1500);
                    const double x1 = x0 + uniform(0, 700), z1 = z0 + uniform(0, 700);
                    const float top =
                        std::nextafter(land.heightBounds()->highestIn(x0, x1, z0, z1), 1e9f);
                    for (int k = 0; k < 20; ++k) {
                        Point3 p{static_cast<float>(x0 + (x1 - x0) * uniform(0, 1)), top,
                                 static_cast<float>(z0 + (z1 - z0) * uniform(0, 1))};
                        wrapToWorld(p, false);
                        ASSERT_FALSE(isBelowSurface(land.surfaceTriangles(), s, s, p.x, p.y, p.z))
                            << p.x << "," << p.y << "," << p.z << " seed " << seed;
                    }
                }
            }
        }
    }
    // The bounds must do their job, not only be safe: most points in the air are answered, and
    // many of those under the ground.
    EXPECT_GT(clearlyAbove, above * 6 / 10);
    EXPECT_GT(clearlyBelow, underground / 3);
}

}  // namespace
}  // namespace volarium
