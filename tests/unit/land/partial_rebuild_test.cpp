// A build under unchanged settings remakes only the cells whose heights changed (the animated
// sea's, most often); what it leaves must be, bit for bit, what a whole build makes.

#include <cstring>
#include <functional>
#include <type_traits>

#include "land/ground_query.h"
#include "landscape_fixture.h"

namespace volarium {
namespace {

using test::LandscapeFixture;

template <typename T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Checks the landscape's geometry and bounds against a whole build from its heights and settings,
/// made over a copy so the parts a build leaves alone (normals without the surface, outlines
/// without the overlay) start the same.
void expectSameAsAWholeBuild(const Landscape& land, const char* what) {
    TerrainGeometry whole = land.geometry();
    whole.build(land.heights(), land.settings());
    HeightBounds bounds;
    boundHeights(whole.tops(), land.spacingX(), land.spacingZ(), bounds);
    const TerrainGeometry& got = land.geometry();
    EXPECT_TRUE(sameBits(got.surface(), whole.surface())) << what;
    EXPECT_TRUE(sameBits(got.outline(), whole.outline())) << what;
    EXPECT_TRUE(sameBits(got.faceNormals(), whole.faceNormals())) << what;
    EXPECT_TRUE(sameBits(got.tops(), whole.tops())) << what;
    EXPECT_TRUE(sameBits(*land.heightBounds(), bounds)) << what;
    ASSERT_EQ(got.walls().size(), whole.walls().size()) << what;
    for (std::size_t i = 0; i < got.walls().size(); ++i) {
        EXPECT_TRUE(sameBits(got.walls()[i].triangles, whole.walls()[i].triangles)) << what;
        EXPECT_EQ(got.walls()[i].outline, whole.walls()[i].outline) << what;
    }
}

class PartialRebuild : public LandscapeFixture {};

TEST_F(PartialRebuild, TheMovingSeaLeavesWhatAWholeBuildMakes) {
    const struct {
        const char* what;
        std::function<void(Landscape&)> setUp;
    } cases[] = {
        {"flat pier", [](Landscape&) {}},
        {"Gouraud four towers",
         [](Landscape& l) {
             l.selectShading(ShadingMode::Gouraud);
             l.selectStructure(StructureLayout::FourTowers);
         }},
        {"unlit, outlined, no structure",
         [](Landscape& l) {
             l.selectShading(ShadingMode::UnlitFlat);
             l.toggleWireframe();
             l.selectStructure(StructureLayout::None);
         }},
        {"outline only, one tower",
         [](Landscape& l) {
             l.toggleWireframe();
             l.selectShading(ShadingMode::Flat);
             l.selectStructure(StructureLayout::OneTower);
         }},
    };
    for (const auto& c : cases) {
        Random r;
        Landscape l(r, clock, 5);
        c.setUp(l);
        ASSERT_TRUE(l.drawsImmediately()) << c.what;
        int moves = 0;
        for (int frame = 0; frame < 40; ++frame) {
            const HeightGrid before = l.heights();
            if (frame == 20) {
                clock.toggleRunning();  // a stopped sea: nothing changes for a while
            }
            if (frame == 30) {
                clock.toggleRunning();
                l.setHeight(1, 6, 4.5);  // a land row too, far from the sea
            }
            l.step();
            ASSERT_TRUE(l.isBuilt());
            moves += l.heights() != before;
            expectSameAsAWholeBuild(l, c.what);
        }
        EXPECT_EQ(moves, 5) << c.what;  // the first frame, one in nine running, the land row
    }
}

TEST_F(PartialRebuild, AChangedHeightRemakesItsCellsAndTheirNeighbours) {
    // Still landscapes build when asked; one height changes the four cells around its corner,
    // the Gouraud normals one cell further, and the bounds of the bins over them.
    for (const ShadingMode shading : {ShadingMode::Flat, ShadingMode::Gouraud}) {
        land.selectStyle(TerrainStyle::Chequered);
        land.selectStructure(StructureLayout::TwoTowers);
        land.selectShading(shading);
        land.buildGeometry();
        const struct {
            int row, column;
            double value;
        } changes[] = {{5, 5, 3.0}, {0, 0, 5.0}, {11, 11, 2.0}, {6, 3, 1.0}, {11, 0, 4.0}};
        for (const auto& change : changes) {
            land.setHeight(change.row, change.column, change.value);
            land.buildGeometry();
            expectSameAsAWholeBuild(land, shading == ShadingMode::Flat ? "flat" : "Gouraud");
        }
    }
}

}  // namespace
}  // namespace volarium
