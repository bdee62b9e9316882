/*
 * Checks what drawScene sends to the renderer and what it changes in the flock, using a renderer
 * that records calls instead of drawing. The fixture builds a landscape and three flyers on a
 * straight eastward course, then lets 0.1 s pass, so one drawScene call has both something to draw
 * and time to move it. The tests read the recorder's lists afterwards and clear them between
 * passes, since they keep growing.
 */
#include "support/fake_shell.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FakeShell;
using test::FlockFixture;

/// Records the lighting state and colour of every object drawn.
class LightingRecorder final : public SceneRenderer {
public:
    struct Drawn {
        const SceneObject* object;
        bool lit;
        ColourRGBA colour;
        int name;
    };
    RecordingRenderer lists;
    bool render = true;
    bool lit = true;
    int name = -1;
    std::vector<Drawn> drawn;
    std::vector<std::string> labels;

    bool isRenderPass() const override { return render; }
    void setLighting(bool on) override { lit = on; }
    void loadName(int n) override { name = n; }
    // Colour, lighting and name are copied at the moment of drawing, because the caller may change
    // them straight afterwards. The name is the last one loaded, so it has to be loaded before the
    // object is drawn.
    void drawObject(const SceneObject& o) override { drawn.push_back({&o, lit, o.colour(), name}); }
    /// Objects drawn before the landscape; -1 while it has not been drawn.
    int objectsBeforeLandscape = -1;
    void drawLabel(const NumberLabel& l) override {
        EXPECT_FALSE(lit) << "labels are drawn unlit";
        labels.push_back(l.text());
    }
    void drawLine(const Point3&, const Point3&, const Point3&) override {}
    ListId compileFlyerPart(FlyerPart p, DrawMode m) override {
        return lists.compileFlyerPart(p, m);
    }
    ListId compileLabel(const NumberLabel& l) override { return lists.compileLabel(l); }
    void deleteList(ListId id) override { lists.deleteList(id); }
    ListId compileLandscape(const Landscape& l) override { return lists.compileLandscape(l); }
    void drawLandscape(const Landscape& l, ListId id, bool immediate) override {
        // Keeps the number of objects drawn so far, so 0 proves that the landscape came before
        // every flyer.
        objectsBeforeLandscape = static_cast<int>(drawn.size());
        lists.drawLandscape(l, id, immediate);
    }
};

class SceneDraw : public ::testing::Test {
protected:
    ManualTickSource ticks{1'000'000};
    LightingRecorder renderer;
    Simulation doc{ticks, renderer};
    FakeShell shell;

    void SetUp() override {
        doc.setShell(&shell);
        // Has to be zero before the scene is set up, so that the three flyers added below are the
        // only ones and have indices 0 to 2.
        doc.setTargetCount(0);
        doc.setSeedSource([] { return 3u; });
        doc.setUpScene();  // the landscape, no flyers yet
        doc.switches().cohesionOn = doc.switches().alignmentOn = false;
        doc.switches().separationOn = false;
        for (int i = 0; i < 3; ++i) {
            Flyer& f = doc.appendFlyer();
            f.setPosition(100.0f * static_cast<float>(i), 0, 0);
            f.setMotion(200, 90, 0);
            // The request equals the motion and the rules are off, so the flyers hold a steady
            // course and their positions can be predicted.
            f.setRequested(200, 90, 0);
        }
        // Gives the first drawScene a time step; without it the flyers would have nothing to move
        // over.
        ticks.advanceSeconds(0.1);
    }
};

TEST_F(SceneDraw, EachFlyerIsDrawnUnderItsIndexThenMoves) {
    doc.drawScene();
    ASSERT_EQ(renderer.drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(renderer.drawn[i].object, &doc.flyer(i));
        EXPECT_EQ(renderer.drawn[i].name, i);
        // Heading 90 points along +x, and 200 units a second for 0.1 s adds 20 to each starting x
        // of 0, 100 and 200.
        EXPECT_NEAR(doc.flyer(i).position().x, 100.0f * i + 20, 1e-3);
    }
}

TEST_F(SceneDraw, TheLandscapeComesFirstAndOnlyInRenderPasses) {
    doc.drawScene();
    EXPECT_EQ(renderer.objectsBeforeLandscape, 0);
    EXPECT_TRUE(doc.isLandscapeBuilt());
    // Back to the "not drawn" value, or the 0 from the first pass would hide whether the second
    // one drew the landscape.
    renderer.objectsBeforeLandscape = -1;
    renderer.render = false;
    doc.drawScene();
    EXPECT_EQ(renderer.objectsBeforeLandscape, -1);
}

TEST_F(SceneDraw, PickingPassesDrawEveryFlyerAndMoveNoneButStillDrawTheRule) {
    doc.switches().alignmentOn = true;
    renderer.render = false;
    // A copy taken before the pass. It is stepped by hand below, and the next values agree only if
    // drawScene used exactly three draws.
    Random expected = doc.random();
    doc.drawScene();
    EXPECT_EQ(renderer.drawn.size(), 3u);
    EXPECT_TRUE(renderer.labels.empty());
    EXPECT_EQ(doc.flyer(0).position(), Point3(0, 0, 0));
    for (int i = 0; i < 3; ++i) {
        expected.next();  // one rule draw per flyer
    }
    EXPECT_EQ(doc.random().next(), expected.next());
}

TEST_F(SceneDraw, UnlitModesDrawFlyersWithoutLightingAndLightingReturnsAfter) {
    const struct {
        DrawMode mode;
        bool lit;
    } cases[] = {{DrawMode::Points, false},
                 {DrawMode::Wireframe, false},
                 {DrawMode::UnlitFlat, false},
                 {DrawMode::Flat, true},
                 {DrawMode::Gouraud, true}};
    for (const auto& c : cases) {
        doc.setDrawMode(c.mode);
        renderer.drawn.clear();
        renderer.lit = true;
        doc.drawScene();
        // The second flyer is checked, so lighting left in the wrong state after the first one
        // would show here.
        EXPECT_EQ(renderer.drawn[1].lit, c.lit) << static_cast<int>(c.mode);
        EXPECT_TRUE(renderer.lit);
    }
}

TEST_F(SceneDraw, NumberingModesChooseWhoseLabelIsDrawn) {
    // The hovered value is an index from 0 while label texts count from 1, so hovering over 1
    // shows "2".
    shell.hovered = 1;
    const struct {
        NumberingMode mode;
        std::vector<std::string> labels;
    } cases[] = {{NumberingMode::Full, {"1", "2", "3"}},
                 {NumberingMode::MouseOver, {"2"}},
                 {NumberingMode::None, {}}};
    for (const auto& c : cases) {
        shell.numbering = c.mode;
        renderer.labels.clear();
        doc.drawScene();
        EXPECT_EQ(renderer.labels, c.labels) << static_cast<int>(c.mode);
    }
    EXPECT_FLOAT_EQ(doc.flyer(1).label()->cameraOffset(), 70);
}

TEST_F(SceneDraw, TheHoveredFlyerShowsTheHighlightForOneFrame) {
    doc.setMeshType(MeshType::AnimatedBird);
    // Only this flyer gets the winged mesh; the other two keep a single body, which is why five
    // objects are expected and this flyer's start at 2.
    doc.flyer(2).rebuildMesh(DrawMode::Gouraud, MeshType::AnimatedBird);
    doc.flyer(2).setColour(0.86f, 0.86f, 0.86f);
    shell.hovered = 2;
    doc.drawScene();
    ASSERT_EQ(renderer.drawn.size(), 5u);  // two bodies, then body and two wings
    for (std::size_t k = 2; k < 5; ++k) {
        EXPECT_FLOAT_EQ(renderer.drawn[k].colour.g, 0.61f);
    }
    EXPECT_FLOAT_EQ(renderer.drawn[0].colour.g, 1.0f);  // never coloured: white default
    // The recorder saw 0.61 during the pass, yet the flyer and its wing hold 0.86 again
    // afterwards: the highlight must not stay in the stored colour.
    EXPECT_FLOAT_EQ(doc.flyer(2).colour().g, 0.86f);
    EXPECT_FLOAT_EQ(doc.flyer(2).secondWing()->colour().g, 0.86f);

    // Index 7 is outside a flock of three, so the pass must highlight nobody and not look that
    // flyer up.
    shell.hovered = 7;  // stale: the flock shrank since the pick
    renderer.drawn.clear();
    doc.drawScene();
    EXPECT_FLOAT_EQ(renderer.drawn[2].colour.g, 0.86f);
}

}  // namespace
}  // namespace volarium
