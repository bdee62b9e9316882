// Flyers drawn from their meshes: where and which way they show, how each drawing mode draws and
// lights them, and that changing their shape and mode again and again holds no more GL objects.
#include <algorithm>
#include <string>
#include <vector>

#include "gfx/gl_api.h"
#include "gfx/scene_batcher.h"
#include "gl/gl_test.h"
#include "sim/frame_record.h"

namespace volarium::test {
namespace {

constexpr Rgb kBackground{0, 0, 0};

/// Flyers batched as the view batches them, seen from 300 units above the origin: +x to the
/// right, -z up the screen.
class RenderFlyerTest : public GlTest {
protected:
    SceneBatcher batcher;
    FlockLook look;
    FrameRecord record;

    void SetUp() override {
        GlTest::SetUp();
        lookFrom({0, 300, 0}, {0, 0, 0}, {0, 0, -1});
    }

    /// One flyer at the origin, nose along `direction`, about `size` units across, in a look of
    /// its own: the batcher forgets the shapes of the flyers before it.
    void placeFlyer(DrawMode mode, MeshType type, const Point3& direction, float size = 150) {
        look.drawMode = mode;
        look.meshType = type;
        look.size = size;
        look.colour = {0.78f, 0.19f, 0.78f};
        batcher.forgetShapes();
        record.begin(true);
        FlyerPose pose;
        pose.serial = 1;
        pose.direction = direction;
        record.flyers.push_back(pose);
    }
    void drawFlyers() { draw(batcher.batch(record, look)); }

    /// The columns and rows the non-background pixels span.
    struct Extent {
        int left = GlTest::kWidth;
        int right = -1;
        int top = GlTest::kHeight;
        int bottom = -1;
        int width() const { return right - left + 1; }
        int height() const { return bottom - top + 1; }
    };
    static Extent drawnExtent(const QImage& image) {
        Extent e;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (rgbAt(image, x, y) != kBackground) {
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
    static int drawnInColumn(const QImage& image, int x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            count += rgbAt(image, x, y) == kBackground ? 0 : 1;
        }
        return count;
    }
    /// The distinct colours of the drawn pixels, and how many pixels are drawn.
    static std::pair<std::vector<QRgb>, int> drawnColours(const QImage& image) {
        std::vector<QRgb> colours;
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y) & 0xffffffu;
                if (c == 0u) {
                    continue;
                }
                ++drawn;
                if (std::find(colours.begin(), colours.end(), c) == colours.end()) {
                    colours.push_back(c);
                }
            }
        }
        return {colours, drawn};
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
        placeFlyer(DrawMode::UnlitFlat, MeshType::SmallBird, c.direction);
        drawFlyers();
        const QImage image = grab();
        const Extent e = drawnExtent(image);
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
            EXPECT_LT(2 * drawnInColumn(image, noseColumn), drawnInColumn(image, tailColumn));
        }
        EXPECT_EQ(rgbAt(image, 5, 5), kBackground);
    }
}

TEST_F(RenderFlyerTest, EachModeDrawsItsPrimitiveAndOnlyFlatAndGouraudAreLit) {
    struct Case {
        DrawMode mode;
        bool lit;
    };
    const QRgb flyerColour = qRgb(199, 48, 199) & 0xffffffu;
    for (const MeshType shape :
         {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird}) {
        std::vector<int> drawn;  // pixels covered, per mode
        for (const Case& c : {Case{DrawMode::Points, false}, Case{DrawMode::Wireframe, false},
                              Case{DrawMode::UnlitFlat, false}, Case{DrawMode::Flat, true},
                              Case{DrawMode::Gouraud, true}}) {
            SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << ", mode "
                                            << static_cast<int>(c.mode));
            placeFlyer(c.mode, shape, {1, 0, 1});
            drawFlyers();
            const auto [colours, count] = drawnColours(grab());
            ASSERT_FALSE(colours.empty()) << "nothing drawn";
            const bool onlyTheFlyerColour = colours.size() == 1 && colours[0] == flyerColour;
            EXPECT_EQ(onlyTheFlyerColour, !c.lit) << colours.size() << " colours";
            drawn.push_back(count);
        }
        // Corners, then edges, then filled faces cover more and more of the same flyer, and the
        // lit modes fill what the unlit one fills.
        EXPECT_LT(drawn[0], drawn[1]);
        EXPECT_LT(drawn[1], drawn[2]);
        EXPECT_EQ(drawn[2], drawn[3]);
        EXPECT_EQ(drawn[2], drawn[4]);
    }
}

TEST_F(RenderFlyerTest, GouraudDiffersFromFlatShadingExceptOnTheTetrahedron) {
    for (MeshType type : {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird}) {
        SCOPED_TRACE(static_cast<int>(type));
        std::vector<QImage> images;
        for (DrawMode mode : {DrawMode::Flat, DrawMode::Gouraud}) {
            placeFlyer(mode, type, {1, -1, 1});
            drawFlyers();
            images.push_back(grab());
        }
        EXPECT_EQ(images[0] == images[1], type == MeshType::Tetrahedron);
    }
}

/// Names of live GL objects of one kind among the first thousand: the renderer's are the first
/// made in a context of their own.
int liveObjects(GLboolean (*isObject)(GLuint)) {
    int live = 0;
    for (GLuint id = 1; id <= 1000; ++id) {
        live += isObject(id) == GL_TRUE ? 1 : 0;
    }
    return live;
}

/// Programs and shaders among the first thousand names not yet given up: a program deleted while
/// in use (and the shaders attached to it) lives on, flagged, until the next one is used.
int keptShaderObjects() {
    int kept = 0;
    for (GLuint id = 1; id <= 1000; ++id) {
        GLint deleted = GL_FALSE;
        if (glIsProgram(id) == GL_TRUE) {
            glGetProgramiv(id, GL_DELETE_STATUS, &deleted);
            kept += deleted == GL_TRUE ? 0 : 1;
        } else if (glIsShader(id) == GL_TRUE) {
            glGetShaderiv(id, GL_DELETE_STATUS, &deleted);
            kept += deleted == GL_TRUE ? 0 : 1;
        }
    }
    return kept;
}

TEST_F(RenderFlyerTest, RepeatedShapeAndModeChangesHoldNoMoreBuffersAndRaiseNoError) {
    record.begin(true);
    for (int i = 0; i < 3; ++i) {
        FlyerPose pose;
        pose.index = i;
        pose.serial = static_cast<std::uint64_t>(i) + 1;
        pose.position = {60.0f * static_cast<float>(i - 1), 0, 0};
        record.flyers.push_back(pose);
    }
    const MeshType types[] = {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird};
    std::vector<int> buffers;  // live after each round of every shape in every mode
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            look.drawMode = static_cast<DrawMode>(i % 5);
            look.meshType = types[(i / 5) % 3];
            batcher.rebuildNextMesh(look);
            drawFlyers();
        }
        buffers.push_back(liveObjects(glIsBuffer));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The instances', the lines' and the landscape's, and a vertex and an index buffer for each
    // shape in each mode, made once.
    EXPECT_GE(buffers[0], 2 * static_cast<int>(kFlyerGroupCount));
    EXPECT_LE(buffers[0], 3 + 2 * static_cast<int>(kFlyerGroupCount));
    EXPECT_EQ(buffers[1], buffers[0]);
    EXPECT_EQ(buffers[2], buffers[0]);
    EXPECT_EQ(liveObjects(glIsVertexArray), 1);
    EXPECT_EQ(keptShaderObjects(), 1) << "the program, its shaders given up once linked";

    renderer.reset();
    EXPECT_EQ(liveObjects(glIsBuffer), 0);
    EXPECT_EQ(liveObjects(glIsVertexArray), 0);
    EXPECT_EQ(keptShaderObjects(), 0);
}

}  // namespace
}  // namespace volarium::test
