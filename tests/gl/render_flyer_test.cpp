// Flyers drawn from their compiled meshes: where and which way they show, how each drawing mode
// lights them, and that rebuilding their meshes frees what it replaces.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "base/tick_source.h"
#include "gfx/frame_drawing.h"
#include "gfx/gl_scene_renderer.h"
#include "gfx/gl_view.h"
#include "gl/gl_test.h"
#include "sim/flyer.h"
#include "sim/simulation.h"

namespace volarium::test {
namespace {

constexpr Rgb kBackground{0, 0, 0};

/// A document drawing through OpenGL, lit as in the view, seen from 300 units above the
/// origin: +x to the right, -z up the screen.
class RenderFlyerTest : public GlTest {
protected:
    ManualTickSource ticks{1'000'000};
    GlSceneRenderer renderer;
    FrameDrawer drawer{renderer};
    FlockLook look;
    std::optional<Simulation> doc;

    void SetUp() override {
        GlTest::SetUp();
        setProjection(kWidth, kHeight);
        setupLighting();
        glEnable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gluLookAt(0, 300, 0, 0, 0, 0, 0, 0, -1);
        placeLights();
        doc.emplace(ticks);
    }
    void TearDown() override {
        drawer.release();  // the lists go while the context is current
        doc.reset();
        GlTest::TearDown();
    }

    /// Every flyer drawn where it stands, in the look, without a frame flown.
    void drawStill() {
        FrameRecord record;
        for (int i = 0; i < doc->flyerCount(); ++i) {
            record.flyers.push_back(doc->flyer(i).pose());
        }
        drawer.draw(record, look);
    }

    /// The columns and rows the non-background pixels span.
    struct Extent {
        int left = GlTest::kWidth;
        int right = -1;
        int top = GlTest::kHeight;
        int bottom = -1;
        int width() const { return right - left + 1; }
        int height() const { return bottom - top + 1; }
    };
    Extent drawnExtent() const {
        const QImage image = grab();
        Extent e;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xffffffu) != 0u) {
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                }
            }
        }
        return e;
    }
    /// Drawn pixels in one column.
    int drawnInColumn(int x) const {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            count += pixel(x, y) == kBackground ? 0 : 1;
        }
        return count;
    }
    /// The distinct colours of the drawn pixels.
    std::vector<QRgb> drawnColours() const {
        const QImage image = grab();
        std::vector<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y) & 0xffffffu;
                if (c != 0u && std::find(colours.begin(), colours.end(), c) == colours.end()) {
                    colours.push_back(c);
                }
            }
        }
        return colours;
    }

    /// One flyer at the origin, nose along `direction`, about `size` units across.
    Flyer& placeFlyer(DrawMode mode, MeshType type, const Point3& direction, float size = 150) {
        look.drawMode = mode;
        look.meshType = type;
        look.size = size;
        look.colour = {0.78f, 0.19f, 0.78f};
        Flyer& f = doc->appendFlyer();
        f.setPosition(0.0f, 0.0f, 0.0f);
        f.setDirection(direction);
        return f;
    }
};

TEST_F(RenderFlyerTest, ASmallBirdShowsWhereItIsWithItsNoseAlongItsDirection) {
    struct Case {
        const char* what;
        Point3 direction;
        bool spanAcrossTheScreen;  // wings left to right
        int noseSide;              // +1 nose to the right, -1 to the left, 0 up or down
    };
    const std::vector<Case> cases{
        {"towards +x", {1, 0, 0}, false, 1},
        {"towards -x", {-1, 0, 0}, false, -1},
        {"towards -z", {0, 0, -1}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        placeFlyer(DrawMode::UnlitFlat, MeshType::SmallBird, c.direction);
        drawStill();
        const Extent e = drawnExtent();
        ASSERT_GE(e.right, 0) << "nothing drawn";
        // Centred on the origin, which is the middle of the view.
        EXPECT_NEAR((e.left + e.right) / 2.0, kWidth / 2.0, 3.0);
        EXPECT_NEAR((e.top + e.bottom) / 2.0, kHeight / 2.0, 3.0);
        if (c.spanAcrossTheScreen) {
            EXPECT_GT(e.width(), 3 * e.height() / 2);
        } else {
            EXPECT_GT(e.height(), 3 * e.width() / 2);
        }
        if (c.noseSide != 0) {
            // Near the ends: the beak tapers to a point, the tail spreads wide.
            const int eighth = e.width() / 8;
            const int noseColumn = c.noseSide > 0 ? e.right - eighth : e.left + eighth;
            const int tailColumn = c.noseSide > 0 ? e.left + eighth : e.right - eighth;
            EXPECT_LT(2 * drawnInColumn(noseColumn), drawnInColumn(tailColumn));
        }
        EXPECT_EQ(pixel(5, 5), kBackground);
        doc->removeLastFlyer();
    }
}

TEST_F(RenderFlyerTest, EachModeDrawsItsPrimitiveAndOnlyFlatAndGouraudAreLit) {
    struct Case {
        DrawMode mode;
        bool lit;
    };
    const QRgb flyerColour = qRgb(199, 48, 199) & 0xffffffu;
    std::vector<int> drawn;  // pixels covered, per mode
    for (const Case& c : {Case{DrawMode::Points, false}, Case{DrawMode::Wireframe, false},
                          Case{DrawMode::UnlitFlat, false}, Case{DrawMode::Flat, true},
                          Case{DrawMode::Gouraud, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        placeFlyer(c.mode, MeshType::AnimatedBird, {1, 0, 1});
        drawStill();  // the drawing chooses the lighting by the mode
        const std::vector<QRgb> colours = drawnColours();
        ASSERT_FALSE(colours.empty()) << "nothing drawn";
        const bool onlyTheFlyerColour = colours.size() == 1 && colours[0] == flyerColour;
        EXPECT_EQ(onlyTheFlyerColour, !c.lit) << colours.size() << " colours";
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "back on after the flyer";
        const Extent e = drawnExtent();
        int count = 0;
        for (int x = e.left; x <= e.right; ++x) {
            count += drawnInColumn(x);
        }
        drawn.push_back(count);
        doc->removeLastFlyer();
    }
    // Corners, then edges, then filled faces cover more and more of the same bird.
    EXPECT_LT(drawn[0], drawn[1]);
    EXPECT_LT(drawn[1], drawn[2]);
}

TEST_F(RenderFlyerTest, GouraudDiffersFromFlatShadingExceptOnTheTetrahedron) {
    for (MeshType type : {MeshType::Tetrahedron, MeshType::SmallBird}) {
        SCOPED_TRACE(static_cast<int>(type));
        std::vector<QImage> images;
        for (DrawMode mode : {DrawMode::Flat, DrawMode::Gouraud}) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            placeFlyer(mode, type, {1, -1, 1});
            drawStill();
            images.push_back(grab());
            doc->removeLastFlyer();
        }
        EXPECT_EQ(images[0] == images[1], type == MeshType::Tetrahedron);
    }
}

TEST_F(RenderFlyerTest, RepeatedShapeAndModeChangesLeaveNoListsBehind) {
    for (int i = 0; i < 3; ++i) {
        doc->appendFlyer();
    }
    const auto liveLists = [] {
        int live = 0;
        for (ListId id = 1; id <= 20000; ++id) {
            live += glIsList(id) == GL_TRUE ? 1 : 0;
        }
        return live;
    };
    drawStill();
    const int before = liveLists();
    EXPECT_EQ(before, 6);  // a body and a label for each
    const MeshType types[] = {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird};
    for (int i = 0; i < 1000; ++i) {
        look.drawMode = static_cast<DrawMode>(i % 5);
        look.meshType = types[(i / 3) % 3];
        drawer.rebuildNextMesh(look);
        drawStill();
    }
    look = FlockLook{};
    for (int i = 0; i < 4; ++i) {
        drawer.rebuildNextMesh(look);
    }
    EXPECT_EQ(liveLists(), before);
    drawer.release();
    EXPECT_EQ(liveLists(), 0);
}

}  // namespace
}  // namespace volarium::test
