// The landscape's GL emission: style colours, outlines, walls, and the state it leaves behind.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "base/tick_source.h"
#include "gfx/frame_drawing.h"
#include "gfx/gl_scene_renderer.h"
#include "gfx/gl_view.h"
#include "gl/gl_test.h"
#include "land/landscape.h"

namespace volarium::test {
namespace {

constexpr Rgb kBackground{255, 0, 0};
constexpr Rgb kDarkGrey{20, 20, 20};
constexpr Rgb kOrange{255, 156, 74};

/// A flattened landscape without structures, lit as in the view.
class RenderLandscapeTest : public GlTest {
protected:
    ManualTickSource ticks{1'000'000};
    SimulationClock clock{ticks};
    Random random;
    GlSceneRenderer renderer;
    FrameDrawer drawer{renderer};
    std::optional<Landscape> land;

    void SetUp() override {
        GlTest::SetUp();
        setProjection(kWidth, kHeight);
        setupLighting();
        glEnable(GL_DEPTH_TEST);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        land.emplace(random, clock, 7);
        land->flattenHeightmap();
        land->selectStructure(StructureLayout::None);
    }
    void TearDown() override {
        drawer.release();  // the list goes while the context is current
        land.reset();
        GlTest::TearDown();
    }

    /// The landscape's frame: its step builds, then the drawing draws what the frame recorded.
    void drawFrame() {
        land->step();
        FrameRecord record;
        record.landscape = land->isBuilt() ? &*land : nullptr;
        drawer.draw(record, FlockLook{});
    }

    /// Looks straight down on the whole square, rows running down the screen.
    static void lookDown() {
        gluLookAt(0, 3000, 0, 0, -300, 0, 0, 0, -1);
        placeLights();
    }

    static float cellCentre(int index) {
        return static_cast<float>((index + 0.5) * kDefaultSpacing - kTerrainHalfWidth);
    }
    static float gridLine(int index) {
        return static_cast<float>(index * kDefaultSpacing - kTerrainHalfWidth);
    }

    /// True when a pixel within `reach` columns of the point's shows the colour: one-pixel
    /// lines land on either side of a boundary.
    bool lineNear(const Point3& p, const Rgb& colour, int reach = 2) const {
        const auto [x, y] = project(p);
        for (int dx = -reach; dx <= reach; ++dx) {
            if (pixel(x + dx, y).near(colour, 2)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(RenderLandscapeTest, EachStyleColoursItsCellsAndTheSeaIsBlendedWithWhatLiesBehind) {
    struct Case {
        TerrainStyle style;
        int row;
        int column;
        Rgb colour;
    };
    const std::vector<Case> cases{
        {TerrainStyle::Green, 4, 7, {0, 191, 0}},
        {TerrainStyle::Chequered, 0, 0, kDarkGrey},
        {TerrainStyle::Chequered, 0, 1, {219, 219, 219}},
        {TerrainStyle::Chequered, 5, 3, kDarkGrey},
        {TerrainStyle::Coastline, 2, 5, {199, 199, 48}},  // sand
        {TerrainStyle::Coastline, 6, 5, {128, 0, 128}},   // half blue over the red background
    };
    land->selectShading(ShadingMode::UnlitFlat);
    lookDown();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.style) << " cell " << c.row << "," << c.column);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        land->selectStyle(c.style);
        drawFrame();
        EXPECT_TRUE(pixelAt({cellCentre(c.column), -300, cellCentre(c.row)}).near(c.colour, 2))
            << pixelAt({cellCentre(c.column), -300, cellCentre(c.row)});
    }
}

TEST_F(RenderLandscapeTest, TheSurfaceIsLitUnlessItsShadingIsUnlitFlat) {
    land->selectStyle(TerrainStyle::Green);
    lookDown();
    const Point3 centre{cellCentre(4), -300, cellCentre(4)};
    land->selectShading(ShadingMode::UnlitFlat);
    renderer.setLighting(true);
    drawFrame();
    EXPECT_EQ(pixelAt(centre), (Rgb{0, 191, 0}));

    land->selectShading(ShadingMode::Flat);
    renderer.setLighting(false);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFrame();
    const Rgb lit = pixelAt(centre);
    EXPECT_FALSE(lit.near({0, 191, 0}, 3)) << lit;
    EXPECT_GT(lit.g, 2 * lit.r) << lit;
}

TEST_F(RenderLandscapeTest, OutlinesAreDarkGreyAloneAndOrangeOverTheSurface) {
    land->selectShading(ShadingMode::UnlitFlat);
    land->selectStyle(TerrainStyle::Green);
    lookDown();
    // A point on the grid line between columns 5 and 6, mid-way along row 4.
    const Point3 onLine{gridLine(6), -300, cellCentre(4)};
    const Point3 between{gridLine(6) + 40, -300, cellCentre(4) + 60};

    land->toggleWireframe();
    drawFrame();
    EXPECT_TRUE(lineNear(onLine, kOrange));
    EXPECT_EQ(pixelAt(between), (Rgb{0, 191, 0}));

    land->drawNothing();
    land->toggleWireframe();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawFrame();
    EXPECT_TRUE(lineNear(onLine, kDarkGrey));
    EXPECT_EQ(pixelAt(between), kBackground);
}

TEST_F(RenderLandscapeTest, WallOutlinesStayUnlitUnderALitShading) {
    land->selectShading(ShadingMode::Flat);
    land->drawNothing();
    land->toggleWireframe();
    land->selectStructure(StructureLayout::OneTower);
    // From the front, level with the tower on cell (5, 5): its +z face's left edge.
    gluLookAt(0, 0, 2000, 0, 0, 0, 0, 1, 0);
    placeLights();
    drawFrame();
    const Point3 edge{gridLine(5), 200, gridLine(6)};
    EXPECT_TRUE(lineNear(edge, kDarkGrey));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST_F(RenderLandscapeTest, DrawingLeavesBlendingOffLightingOnAndTheDepthTestAtLess) {
    struct Case {
        const char* what;
        std::function<void(Landscape&)> setUp;
        bool immediate;
    };
    const std::vector<Case> cases{
        {"unlit surface with unlit tower outlines, from the list",
         [](Landscape& l) {
             l.selectShading(ShadingMode::UnlitFlat);
             l.selectStyle(TerrainStyle::Green);
             l.toggleWireframe();
             l.selectStructure(StructureLayout::OneTower);
         },
         false},
        {"animated coastline, drawn immediately",
         [](Landscape& l) {
             l.selectShading(ShadingMode::Gouraud);
             l.selectStyle(TerrainStyle::Coastline);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(*land);
        ASSERT_EQ(land->drawsImmediately(), c.immediate);
        glEnable(GL_BLEND);
        glDepthFunc(GL_ALWAYS);
        glShadeModel(GL_FLAT);
        glDisable(GL_LIGHTING);
        GLint depthBefore = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);

        drawFrame();

        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        GLint value = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &value);
        EXPECT_EQ(value, GL_LESS);
        glGetIntegerv(GL_SHADE_MODEL, &value);
        EXPECT_EQ(value, GL_SMOOTH);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &value);
        EXPECT_EQ(value, depthBefore);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

}  // namespace
}  // namespace volarium::test
