// The landscape as the renderer draws it: style colours, lighting by its shading, outlines, walls
// and the blended sea, and what of it goes up to the GL again from frame to frame.
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "base/simulation_clock.h"
#include "base/tick_source.h"
#include "gfx/gl_api.h"
#include "gfx/landscape_vertices.h"
#include "gl/gl_test.h"
#include "land/landscape.h"

namespace volarium::test {
namespace {

constexpr Rgb kBackground{255, 0, 0};
constexpr Rgb kDarkGrey{20, 20, 20};
constexpr Rgb kOrange{255, 156, 74};
constexpr Rgb kGreen{0, 191, 0};

/// A flattened landscape without structures, seen straight down from 3000 above it against a
/// red background, rows running down the screen.
class RenderLandscapeTest : public GlTest {
protected:
    ManualTickSource ticks{1'000'000};
    SimulationClock clock{ticks};
    Random random;
    std::optional<Landscape> land;

    void SetUp() override {
        GlTest::SetUp();
        frame.background = {1.0f, 0.0f, 0.0f};
        lookFrom({0, 3000, 0}, {0, -300, 0}, {0, 0, -1});
        land.emplace(random, clock, 7);
        land->flattenHeightmap();
        land->selectStructure(StructureLayout::None);
    }

    /// The landscape's frame: its step builds, then what it built is drawn, the flock drawn lit
    /// or not as `flockLit` says.
    void drawFrame(bool flockLit = true) {
        land->step();
        SceneBatch batch;
        batch.landscape = land->isBuilt() ? &*land : nullptr;
        batch.flockLit = flockLit;
        draw(batch);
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
        {TerrainStyle::Green, 4, 7, kGreen},
        {TerrainStyle::Chequered, 0, 0, kDarkGrey},
        {TerrainStyle::Chequered, 0, 1, {219, 219, 219}},
        {TerrainStyle::Chequered, 5, 3, kDarkGrey},
        {TerrainStyle::Coastline, 2, 5, {199, 199, 48}},  // sand
        {TerrainStyle::Coastline, 6, 5, {128, 0, 128}},   // half blue over the red background
    };
    land->selectShading(ShadingMode::UnlitFlat);
    // One renderer for every style: each change of colour is uploaded over the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.style) << " cell " << c.row << "," << c.column);
        land->selectStyle(c.style);
        drawFrame();
        const Rgb drawn = pixelAt({cellCentre(c.column), -300, cellCentre(c.row)});
        EXPECT_TRUE(drawn.near(c.colour, 2)) << drawn;
    }
}

TEST_F(RenderLandscapeTest, TheSurfaceIsLitUnlessItsShadingIsUnlitFlatWhateverTheFlock) {
    land->selectStyle(TerrainStyle::Green);
    const Point3 centre{cellCentre(4), -300, cellCentre(4)};
    land->selectShading(ShadingMode::UnlitFlat);
    drawFrame(true);
    EXPECT_EQ(pixelAt(centre), kGreen);

    for (const ShadingMode shading : {ShadingMode::Flat, ShadingMode::Gouraud}) {
        SCOPED_TRACE(static_cast<int>(shading));
        land->selectShading(shading);
        drawFrame(false);
        const Rgb lit = pixelAt(centre);
        EXPECT_FALSE(lit.near(kGreen, 3)) << lit;
        EXPECT_GT(lit.g, 2 * lit.r) << lit;
    }
}

TEST_F(RenderLandscapeTest, OutlinesAreDarkGreyAloneAndOrangeOverTheSurface) {
    land->selectShading(ShadingMode::UnlitFlat);
    land->selectStyle(TerrainStyle::Green);
    // A point on the grid line between columns 5 and 6, mid-way along row 4.
    const Point3 onLine{gridLine(6), -300, cellCentre(4)};
    const Point3 between{gridLine(6) + 40, -300, cellCentre(4) + 60};

    land->toggleWireframe();
    drawFrame();
    EXPECT_TRUE(lineNear(onLine, kOrange));
    EXPECT_EQ(pixelAt(between), kGreen);

    land->drawNothing();
    land->toggleWireframe();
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
    lookFrom({0, 0, 2000}, {0, 0, 0}, {0, 1, 0});
    drawFrame();
    EXPECT_TRUE(lineNear({gridLine(5), 200, gridLine(6)}, kDarkGrey));
}

/// The first `count` vertices of both are alike, byte for byte.
bool same(const LandscapeVertex* a, const LandscapeVertex* b, std::size_t count = 1) {
    return std::memcmp(a, b, count * sizeof(LandscapeVertex)) == 0;
}

/// The buffer holding the landscape's vertices as `mesh` has them: the one whose contents begin
/// with them. 0 when none does.
GLuint landscapeBuffer(const LandscapeMesh& mesh) {
    const std::size_t bytes = mesh.vertices.size() * sizeof(LandscapeVertex);
    std::vector<LandscapeVertex> held(mesh.vertices.size());
    for (GLuint id = 1; id <= 100; ++id) {
        if (glIsBuffer(id) != GL_TRUE) {
            continue;
        }
        glBindBuffer(GL_COPY_READ_BUFFER, id);
        GLint size = 0;
        glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
        if (static_cast<std::size_t>(size) < bytes) {
            continue;
        }
        glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(bytes), held.data());
        if (same(held.data(), mesh.vertices.data(), mesh.vertices.size())) {
            return id;
        }
    }
    return 0;
}

TEST_F(RenderLandscapeTest, AFrameUploadsAgainOnlyTheVerticesThatMoved) {
    // Each case draws a frame, overwrites the landscape's vertices in the GL with bytes no
    // vertex has, changes what it changes and draws the next frame: what that frame uploaded is
    // what no longer holds those bytes.
    struct Case {
        const char* what;
        std::function<void(Landscape&)> setUp;
        std::function<void(Landscape&)> change;
        bool someMove;
        double mostUploaded;  // share of the vertices
    };
    const std::vector<Case> cases{
        {"a still landscape", [](Landscape& l) { l.selectStyle(TerrainStyle::Green); },
         [](Landscape&) {}, false, 0.0},
        {"one raised corner", [](Landscape& l) { l.selectStyle(TerrainStyle::Chequered); },
         [](Landscape& l) {
             l.setHeight(4, 5, 3.0);
             l.markStale();
         },
         true, 0.25},  // the two rows of cells about it
        {"the animated sea", [](Landscape& l) { l.selectStyle(TerrainStyle::Coastline); },
         [](Landscape& l) {
             // The waves move once every few steps: stepped until they have.
             LandscapeMesh was;
             was.build(l);
             LandscapeMesh now = was;
             for (int step = 0;
                  step < 20 && same(now.vertices.data(), was.vertices.data(), was.vertices.size());
                  ++step) {
                 l.step();
                 now.build(l);
             }
         },
         true, 8.0 / 11.0},  // the three rows of land of eleven stay as they were
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(*land);
        drawFrame();
        LandscapeMesh before;
        before.build(*land);
        const GLuint buffer = landscapeBuffer(before);
        ASSERT_NE(buffer, 0u) << "no buffer holds the landscape";
        const std::size_t count = before.vertices.size();
        const std::vector<unsigned char> poison(count * sizeof(LandscapeVertex), 0xff);
        glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
        glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(poison.size()),
                        poison.data());

        c.change(*land);
        drawFrame();
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending left on";
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "the depth test left off";

        LandscapeMesh after;
        after.build(*land);
        ASSERT_EQ(after.vertices.size(), count);
        std::vector<LandscapeVertex> held(count);
        glBindBuffer(GL_COPY_READ_BUFFER, buffer);
        glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(poison.size()),
                           held.data());
        std::size_t moved = 0;
        std::size_t written = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const bool wasWritten = std::memcmp(&held[i], poison.data(), sizeof held[i]) != 0;
            written += wasWritten ? 1 : 0;
            const bool moves = !same(&before.vertices[i], &after.vertices[i]);
            moved += moves ? 1 : 0;
            if (moves || wasWritten) {
                EXPECT_TRUE(same(&held[i], &after.vertices[i]))
                    << "vertex " << i << (moves ? " moved and was not uploaded" : " garbled");
            }
        }
        EXPECT_EQ(moved > 0, c.someMove) << moved << " of " << count << " vertices moved";
        EXPECT_LE(static_cast<double>(written), c.mostUploaded * static_cast<double>(count))
            << written << " of " << count << " vertices uploaded again";
    }
}

}  // namespace
}  // namespace volarium::test
