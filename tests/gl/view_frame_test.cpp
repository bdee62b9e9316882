// The view's frame as a whole: the background, the landscape and the flock together, the hovered
// flyer's highlight, and every drawing path held to the core profile.
#include <string>

#include "gfx/gl_api.h"
#include "gl/view_scene.h"
#include "land/landscape.h"
#include "sim/hunt.h"

namespace volarium {
namespace {

using test::Rgb;
using ViewFrameTest = test::ViewScene;

TEST_F(ViewFrameTest, AnEmptySceneIsTheBackground) {
    drawViewFrame();
    const Rgb sky{26, 178, 255};
    for (const auto& [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}}) {
        EXPECT_TRUE(pixel(x, y).near(sky)) << pixel(x, y);
    }
}

TEST_F(ViewFrameTest, TheFrameDrawsTheLandscapeAndTheFlock) {
    doc.setTargetCount(0);
    doc.setUpScene();
    doc.landscape()->selectStyle(TerrainStyle::Green);
    doc.landscape()->selectShading(ShadingMode::UnlitFlat);
    place(0, 0, 0, MeshType::SmallBird, 200);
    look.colour = {1, 0, 0};
    lookFrom({0, 2000, 10}, {0, 0, 0}, {0, 1, 0});  // from above
    drawViewFrame();
    const Rgb flyer = pixelAt({0, 0, 0});
    EXPECT_GT(flyer.r, 120) << flyer;
    // Unlit green ground, well inside the terrain's edge.
    EXPECT_TRUE(pixel(150, 120).near(Rgb{0, 191, 0}, 4)) << pixel(150, 120);
}

TEST_F(ViewFrameTest, TheHoveredFlyerIsDrawnInTheHighlightForThatFrame) {
    look.drawMode = DrawMode::UnlitFlat;  // exact colours, whatever the lights
    Flyer& f = place(0, 0, 0, MeshType::SmallBird, 250);
    f.setDirection({0, 0, -1});  // wings across the screen
    const auto [x, y] = project({0, 0, 0});

    look.hovered = 0;
    drawViewFrame();
    EXPECT_TRUE(pixel(x, y).near(Rgb{255, 156, 74}, 2)) << pixel(x, y);

    look.hovered = -1;
    drawViewFrame();
    EXPECT_TRUE(pixel(x, y).near(Rgb{219, 219, 219}, 2)) << pixel(x, y);
}

TEST_F(ViewFrameTest, EveryDrawingPathKeepsToTheCoreProfile) {
    // The context has the core profile only: any call of the fixed-function pipeline, display
    // lists or immediate mode left anywhere would raise an error.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "after the renderer was made";
    doc.setTargetCount(0);
    doc.setUpScene();
    doc.switches().showVFormationLines = doc.switches().showLandAvoidance = true;
    doc.switches().vFormationOn = true;
    // A flyer in each shape and each drawing mode, each taking its own when first drawn.
    const MeshType shapes[] = {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird};
    for (int i = 0; i < static_cast<int>(kFlyerGroupCount); ++i) {
        Flyer& f = place(80.0f * static_cast<float>(i % 5 - 2), 0,
                         80.0f * static_cast<float>(i / 5), shapes[i / 5]);
        f.setMotion(100, 90, 0);
        look.drawMode = static_cast<DrawMode>(i % 5);
        drawStill();
    }
    // Numbers on every flyer and predator, one predator attacking, a gust's arrows.
    look.numbering = NumberingMode::Full;
    doc.hunt().settings().cruiseSeconds = 0.0f;
    doc.hunt().addPredator({-300.0f, 0.0f, 0.0f}, 90.0f);
    doc.hunt().addPredator({300.0f, 100.0f, 200.0f}, -90.0f);
    Gust gust;
    gust.duration = 100.0;
    gust.speed = 150.0f;
    doc.hunt().addGust(gust);
    lookFrom({0, 1500, 2600}, {0, 0, 0}, {0, 1, 0});

    Landscape& land = *doc.landscape();
    const StructureLayout layouts[] = {StructureLayout::None, StructureLayout::FourTowers,
                                       StructureLayout::Pier};
    int frames = 0;
    for (const TerrainStyle style :
         {TerrainStyle::Green, TerrainStyle::Chequered, TerrainStyle::Coastline}) {
        for (const ShadingMode shading :
             {ShadingMode::UnlitFlat, ShadingMode::Flat, ShadingMode::Gouraud}) {
            for (const int overlay : {0, 1, 2}) {  // the surface, with outlines, outlines alone
                land.selectStructure(layouts[frames % 3]);
                land.drawNothing();
                land.selectShading(shading);  // the surface, from nothing drawn
                land.selectStyle(style);
                if (overlay > 0) {
                    land.toggleWireframe();
                }
                if (overlay > 1) {
                    land.selectShading(shading);  // the active shading again hides the surface
                }
                look.drawMode = static_cast<DrawMode>(frames % 5);  // the predators' darts
                drawViewFrame();
                ++frames;
                EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR))
                    << "style " << static_cast<int>(style) << ", shading "
                    << static_cast<int>(shading) << ", overlay " << overlay;
            }
        }
    }
    // Everything the frames were meant to hold was there.
    EXPECT_GT(doc.hunt().attacks(), 0);
    const SceneBatch& last = batcher.lastBatch();
    for (std::size_t g = 0; g < kFlyerGroupCount; ++g) {
        EXPECT_FALSE(last.flyers[g].empty()) << "no flyer in group " << g;
    }
    EXPECT_FALSE(last.lines.empty());
}

}  // namespace
}  // namespace volarium
