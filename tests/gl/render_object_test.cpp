// Placing, turning and colouring scene objects and labels, overlay lines and the pick filter.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/scene_object.h"
#include "gfx/gl_scene_renderer.h"
#include "gfx/gl_view.h"
#include "gfx/number_label.h"
#include "gl/gl_test.h"

namespace volarium::test {
namespace {

// Draws scene objects, number labels and overlay lines through GlSceneRenderer, then reads back
// pixels at projected world points to see where things landed and in what colour. The fixture
// fixes the projection, clear colour, point size and depth test, and its three-point list gives an
// object's origin, nose and left wing tip different colours, so a pixel tells which part arrived
// there. Tests that draw several cases clear colour and depth before each one. The last test also
// goes through selection mode, where hit records show which objects the pick filter lets through.
constexpr Rgb kBackground{0, 0, 128};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

class RenderObjectTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        setProjection(kWidth, kHeight);
        // Half blue reads back as 128, which keeps the background apart from the wing tip's full
        // blue of 255.
        glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // A vertex may project between pixel centres; a point 7 pixels wide still covers the pixel
        // that is sampled.
        glPointSize(7.0f);
        // Markers can share a pixel, as when the nose points at the viewer, and the nearer one
        // then has to win whatever the order in the list.
        glEnable(GL_DEPTH_TEST);
    }

    /// A list of three points: the origin in the object's colour, the nose (+z, `length` out)
    /// green and the left wing tip (+x) blue.
    DrawList markerList(float length) {
        const GLuint id = glGenLists(1);
        glNewList(id, GL_COMPILE);
        glBegin(GL_POINTS);
        // No colour is set before this vertex, so it takes the one current when the list runs.
        glVertex3f(0.0f, 0.0f, 0.0f);
        glColor3f(0.0f, 1.0f, 0.0f);
        glVertex3f(0.0f, 0.0f, length);
        glColor3f(0.0f, 0.0f, 1.0f);
        glVertex3f(length, 0.0f, 0.0f);
        glEnd();
        glEndList();
        return DrawList(renderer, id);
    }

    // As a fixture member it outlives the objects local to a test body, whose lists are tied to
    // it.
    GlSceneRenderer renderer;
};

TEST_F(RenderObjectTest, PlacesScalesAndTurnsTheNoseAlongItsDirection) {
    struct Case {
        const char* what;
        Point3 direction;
        float roll;
        float scale;
        std::optional<Point3> lookAt;  // the target's position
        std::optional<Point3> nose;    // where the nose lands, world
        std::optional<Point3> tip;     // where the left wing tip lands, world
    };
    const Point3 at{0.0f, 0.0f, -300.0f};
    // A 45 degree climb splits the length of 60 evenly: about 42.4 along x and the same along y.
    const float r = 60.0f / std::sqrt(2.0f);
    // The two target cases expect the nose along the target's position taken as a vector from the
    // world's origin, not from the object: (5, 0, 0) turns it to +x although the object stands at
    // z = -300.
    const std::vector<Case> cases{
        {"straight on", {0, 0, 1}, 0, 1, {}, {}, Point3{60, 0, -300}},
        {"towards +x", {1, 0, 0}, 0, 1, {}, Point3{60, 0, -300}, {}},
        {"towards -x: left wing towards the viewer",
         {-1, 0, 0},
         0,
         1,
         {},
         Point3{-60, 0, -300},
         Point3{0, 0, -240}},
        {"straight up, no yaw", {0, 1, 0}, 0, 1, {}, Point3{0, 60, -300}, Point3{60, 0, -300}},
        {"straight down, any length", {0, -2, 0}, 0, 1, {}, Point3{0, -60, -300}, {}},
        {"climbing +x", {1, 1, 0}, 0, 1, {}, Point3{r, r, -300}, {}},
        {"scaled twice", {1, 0, 0}, 0, 2, {}, Point3{60, 0, -300}, {}},
        {"rolled 90: left wing down", {0, 0, 1}, 90, 1, {}, {}, Point3{0, -60, -300}},
        {"rolled -90: left wing up", {0, 0, 1}, -90, 1, {}, {}, Point3{0, 60, -300}},
        {"facing a target on +x", {0, 0, -1}, 45, 1, Point3{5, 0, 0}, Point3{60, 0, -300}, {}},
        {"facing a target above", {1, 0, 0}, 0, 1, Point3{0, 3, 0}, Point3{0, 60, -300}, {}},
    };
    // Compared bit for bit after each draw: a pop brings back the very same floats, while undoing
    // the calls by inverse ones would leave rounding behind.
    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Declared before the object that points at it, so it is destroyed after it.
        SceneObject target;
        // The list shrinks as the scale grows, so the markers land at the same distance: at scale
        // 2 the nose is 30 out in the list and 60 out in the world.
        SceneObject object(nullptr, markerList(60.0f / c.scale));
        object.setPosition(at);
        object.setDirection(c.direction, c.roll);
        object.setScale({c.scale, c.scale, c.scale});
        object.setColour(1.0f, 0.0f, 1.0f);
        if (c.lookAt) {
            target.setPosition(*c.lookAt);
            object.setLookAtTarget(&target);
        }
        renderer.drawObject(object);
        if (c.nose && !c.tip) {
            EXPECT_EQ(pixelAt(*c.nose), kGreen);
        }
        if (c.tip) {
            EXPECT_EQ(pixelAt(*c.tip), kBlue);
        }
        // With the object facing -x, the wing tip at z = -240 covers the origin's pixel, so the
        // origin's colour cannot be seen there.
        if (c.nose && !c.tip) {
            EXPECT_EQ(pixelAt(at), (Rgb{255, 0, 255})) << "the object's colour at its origin";
        }
        GLfloat after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        EXPECT_TRUE(std::equal(before, before + 16, after)) << "matrix pushed and popped";
    }
}

TEST_F(RenderObjectTest, AChildTakesItsParentsPlaceAndTurnThenRollsAboutItsNose) {
    struct Case {
        float flyerRoll;
        float wingRoll;
        Point3 tip;  // where the wing's +x tip lands, world
    };
    // The wing's offset of 20 up is added to the flyer's place without being turned by it. A roll
    // of 90 takes the tip from +x to straight down, so it lands at 20 - 60 = -40, whether the roll
    // is the wing's own or the flyer's; -90 gives 20 + 60 = 80.
    const std::vector<Case> cases{
        {0, 90, {0, -40, -300}},
        {0, -90, {0, 80, -300}},
        {90, 0, {0, -40, -300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flyerRoll << " " << c.wingRoll);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SceneObject flyer;
        flyer.setPosition(0.0f, 0.0f, -300.0f);
        flyer.setDirection({1.0f, 0.0f, 0.0f}, c.flyerRoll);
        SceneObject wing(&flyer, markerList(60.0f));
        wing.setPosition(0.0f, 20.0f, 0.0f);
        wing.setDirection({0.0f, 0.0f, 1.0f}, c.wingRoll);
        renderer.drawObject(wing);
        EXPECT_EQ(pixelAt({60, 20, -300}), kGreen) << "the nose follows the flyer's heading";
        EXPECT_EQ(pixelAt(c.tip), kBlue);
    }
}

TEST_F(RenderObjectTest, AnObjectWithoutAListDrawsNothingAndLeavesTheState) {
    SceneObject object;
    object.setPosition(0.0f, 0.0f, -300.0f);
    object.setColour(1.0f, 0.0f, 0.0f);
    // A quarter of red differs from the object's full red, so a colour that leaked out would show
    // in the one component compared below.
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    glTranslatef(1.0f, 2.0f, 3.0f);
    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);

    renderer.drawObject(object);

    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_TRUE(std::equal(before, before + 16, after));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.25f);
    // Where the object's origin would have landed: its position plus the translation already on
    // the stack, -300 + 3 = -297.
    EXPECT_EQ(pixelAt({1, 2, -297}), kBackground);
}

/// Column offsets, in world units from the anchor, where a vertical stroke is expected (white)
/// and where nothing is (background), along the label's middle row.
struct LabelCase {
    const char* text;
    float offset;  // cameraOffset
    std::vector<float> strokes;
    std::vector<float> gaps;
};

TEST_F(RenderObjectTest, ALabelFacesTheCameraCentredOnItsFlyerWhateverTheFlyersTurn) {
    SceneObject camera;
    camera.setPosition(0.0f, 0.0f, 1000.0f);
    SceneObject flyer;
    // Half a unit off centre, so that no stroke lies on a pixel boundary.
    flyer.setPosition(0.5f, 0.0f, -400.0f);
    flyer.setDirection({1.0f, 0.0f, 0.0f}, 30.0f);  // the label must not follow this
    // Strokes are offsets from the flyer. In "1 1" the cells are 30 wide and 40 apart, so the
    // label is 110 wide with its uprights at 15 and 95; centring takes off 55, which leaves -40
    // and 40. A character without strokes, such as "x", still counts towards the width.
    const std::vector<LabelCase> cases{
        {"1", 0.0f, {0.0f}, {-8.0f, 8.0f}},
        // Two cells 40 apart: the strokes of "1" at the middle of each.
        {"11", 0.0f, {-20.0f, 20.0f}, {0.0f}},
        // The space keeps its cell: the second "1" is two cells on.
        {"1 1", 0.0f, {-40.0f, 40.0f}, {0.0f, -20.0f, 20.0f}},
        {"1x", 0.0f, {-20.0f}, {20.0f, 14.0f, 26.0f}},
        // Pushed 100 towards the camera: the strokes sit at z = -300.
        {"1 1", 100.0f, {-40.0f, 40.0f}, {0.0f}},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " pushed " + std::to_string(c.offset));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        NumberLabel label(c.text, GlyphBox{}, true, true);
        label.setParent(&flyer);
        label.setLookAtTarget(&camera);
        // The list is compiled before the camera offset is set, so the push has to come from
        // drawLabel and not from the list.
        label.setDisplayList(DrawList(renderer, renderer.compileLabel(label)));
        label.setCameraOffset(c.offset);
        renderer.drawLabel(label);
        const float z = -400.0f + c.offset;
        for (float x : c.strokes) {
            EXPECT_EQ(pixelAt({x + 0.5f, -10.0f, z}), kWhite) << "stroke at " << x;
        }
        for (float x : c.gaps) {
            EXPECT_EQ(pixelAt({x + 0.5f, -10.0f, z}), kBackground) << "gap at " << x;
        }
    }
}

TEST_F(RenderObjectTest, ALabelWithoutATargetTurnsByItsDirection) {
    NumberLabel label("1", GlyphBox{}, false, false);
    label.setPosition(0.0f, 0.0f, -400.0f);
    label.setDirection({0.0f, 0.0f, 1.0f}, 90.0f);  // the upright stroke falls to y = -15
    label.setDisplayList(DrawList(renderer, renderer.compileLabel(label)));
    renderer.drawLabel(label);
    // Uncentred, the label turns about its lower left corner. The roll takes (x, y) to (y, -x), so
    // the stroke's point (15, 20) lands at (20, -15).
    EXPECT_EQ(pixelAt({20.0f, -15.0f, -400.0f}), kWhite);
    EXPECT_EQ(pixelAt({15.0f, 15.0f, -400.0f}), kBackground) << "where it stands unrolled";
}

TEST_F(RenderObjectTest, DigitsAndTheirLookAlikesShowTheirStrokes) {
    // Sample points on the cell, as fractions: bars at three-quarters across, uprights at a
    // quarter and three-quarters up, and the centre upright of "1".
    struct Sample {
        char name;
        float x;
        float y;
    };
    const std::vector<Sample> samples{
        {'b', 0.75f, 0.0f}, {'m', 0.75f, 0.5f}, {'t', 0.75f, 1.0f}, {'l', 0.0f, 0.25f},
        {'L', 0.0f, 0.75f}, {'r', 1.0f, 0.25f}, {'R', 1.0f, 0.75f}, {'c', 0.5f, 0.25f},
    };
    struct Case {
        std::string text;
        std::string lit;  // the samples a stroke passes through
    };
    // "O" and "S" expect the same samples as "0" and "5"; a letter with no look-alike and the
    // space expect none.
    const std::vector<Case> cases{
        {"0", "btlLrR"}, {"1", "c"},     {"2", "bmtlR"}, {"3", "bmtrR"},   {"4", "mLrR"},
        {"5", "bmtLr"},  {"6", "bmlLr"}, {"7", "trR"},   {"8", "bmtlLrR"}, {"9", "mtLrR"},
        {"O", "btlLrR"}, {"S", "bmtLr"}, {"a", ""},      {" ", ""},
    };
    // One cell 30 units wide, 100 in front of the eye: about 7 pixels a unit.
    const float x0 = -15.0f;
    const float y0 = -15.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        NumberLabel label(c.text, GlyphBox{}, false, false);
        label.setPosition(x0, y0, -100.0f);
        label.setDisplayList(DrawList(renderer, renderer.compileLabel(label)));
        renderer.drawLabel(label);
        for (const Sample& s : samples) {
            const auto [px, py] = project({x0 + 30.0f * s.x, y0 + 30.0f * s.y, -100.0f});
            bool white = false;
            // A stroke is thin and may be rasterised a pixel or two off the computed place, so any
            // white within two pixels counts.
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    white = white || pixel(px + dx, py + dy) == kWhite;
                }
            }
            // Equality checks both ways: a stroke missing from a listed sample fails, and so does
            // one showing at a sample not listed.
            EXPECT_EQ(white, c.lit.find(s.name) != std::string::npos) << "sample " << s.name;
        }
    }
}

TEST_F(RenderObjectTest, AnOverlayLineIsUnlitAndLeavesTheLightingAsItWas) {
    // With lights set up, a line drawn lit would be shaded and miss the exact red expected below.
    setupLighting();
    placeLights();
    for (bool lit : {true, false}) {
        SCOPED_TRACE(lit);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderer.setLighting(lit);
        renderer.drawLine({-50.0f, 0.5f, -300.0f}, {50.0f, 0.5f, -300.0f}, {1.0f, 0.0f, 0.0f});
        EXPECT_EQ(pixelAt({0.0f, 0.5f, -300.0f}), (Rgb{255, 0, 0}));
        // Both starting states are tried, as a drawLine that simply switched lighting on again
        // afterwards would pass the lit case alone.
        EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, lit);
    }
}

TEST_F(RenderObjectTest, PickingLeavesOutObjectsTheFilterRejectsButRenderingDrawsThemAll) {
    // The origins are 40 apart and the markers reach only 10, so neither object can colour the
    // pixel sampled for the other.
    SceneObject left(nullptr, markerList(10.0f));
    left.setPosition(-20.0f, 0.0f, -300.0f);
    SceneObject right(nullptr, markerList(10.0f));
    right.setPosition(20.0f, 0.0f, -300.0f);
    renderer.setPickFilter([](int name) { return name == 1; });

    // Select mode over the whole view: every object drawn leaves a hit with its name.
    std::vector<GLuint> buffer(64);
    // OpenGL takes the selection buffer only outside selection mode, so this comes before the
    // switch.
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    // Loading a name replaces the top of the name stack and is an error on an empty one, so a
    // placeholder is pushed first.
    glPushName(200);
    EXPECT_FALSE(renderer.isRenderPass());
    renderer.loadName(0);
    renderer.drawObject(left);
    renderer.loadName(1);
    renderer.drawObject(right);
    // Leaving selection mode is what returns the number of hit records.
    const GLint hits = glRenderMode(GL_RENDER);
    EXPECT_TRUE(renderer.isRenderPass());
    ASSERT_EQ(hits, 1);
    // A hit record holds the name count, the least and greatest depth, then the names, so the
    // first name is at index 3.
    EXPECT_EQ(buffer[0], 1u) << "one name";
    EXPECT_EQ(buffer[3], 1u) << "the accepted object's";

    // The filter is still set here, yet both objects must appear: it applies to picking alone.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.loadName(0);
    renderer.drawObject(left);
    renderer.loadName(1);
    renderer.drawObject(right);
    EXPECT_NE(pixelAt({-20.0f, 0.0f, -300.0f}), kBackground);
    EXPECT_NE(pixelAt({20.0f, 0.0f, -300.0f}), kBackground);
}

}  // namespace
}  // namespace volarium::test
