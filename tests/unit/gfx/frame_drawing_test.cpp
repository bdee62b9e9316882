/*
 * Checks how FrameDrawer turns a FrameRecord and a FlockLook into renderer calls, with no window
 * open. A LightingRecorder takes the renderer's place and notes the objects, labels and lines in
 * drawing order, while the RecordingRenderer inside it keeps account of the display lists. The
 * flock tests fly a small simulation, which fills the record, and then draw it; the hunt tests
 * fill the record by hand. The drawer keeps meshes, lists and catch marks from one draw to the
 * next, so the order of draws within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/frame_drawing.h"
#include "gfx/hunt_marks.h"
#include "gfx/number_label.h"
#include "land/landscape.h"
#include "sim/flyer.h"
#include "sim/windowless_flight.h"
#include "support/recording_renderer.h"

namespace volarium {
namespace {

/// Keeps what each drawn object looked like as it was drawn, the lighting included.
class LightingRecorder final : public SceneRenderer {
public:
    struct Drawn {
        Point3 position;
        bool lit;
        ColourRGBA colour;
        int name;
        float roll;
        Point3 scale;
    };
    // Issues the list ids and keeps the tally of live lists and bad deletes. The compile and
    // delete calls below are passed on to it, so a test can prove that the drawer gave back what
    // it took.
    RecordingRenderer lists;
    bool render = true;
    bool lit = true;
    int name = -1;
    int lightingSwitches = 0;
    std::vector<Drawn> drawn;
    std::vector<std::string> labels;
    // Neither fixture clears the offsets between draws, so the last entry belongs to the last
    // label drawn, perhaps some frames ago.
    std::vector<float> labelOffsets;
    /// Objects drawn before the landscape; -1 while it has not been drawn.
    int objectsBeforeLandscape = -1;
    /// Objects drawn before each line.
    std::vector<int> objectsBeforeLine;
    std::vector<RecordingRenderer::Line> lines;

    bool isRenderPass() const override { return render; }
    void setLighting(bool on) override {
        // Adds one for a real change and nothing for a repeated request: starting lit, the calls
        // off, off, on come to two.
        lightingSwitches += on != lit;
        lit = on;
    }
    void loadName(int n) override { name = n; }
    void drawObject(const SceneObject& o) override {
        // Lighting and name are state left by earlier calls, so the entry pairs the object with
        // whichever setLighting and loadName came last. A body drawn before its own loadName would
        // appear here under the previous name.
        drawn.push_back({o.position(), lit, o.colour(), name, o.roll(), o.scale()});
    }
    void drawLabel(const NumberLabel& l) override {
        // Sits in the recorder rather than in one test, so any test that draws a label also checks
        // the lighting around it.
        EXPECT_FALSE(lit) << "labels are drawn unlit";
        labels.push_back(l.text());
        labelOffsets.push_back(l.cameraOffset());
    }
    void drawLine(const Point3& from, const Point3& to, const Point3& colour) override {
        // The number of objects so far fixes the line's place in the drawing order: a 2 means that
        // two objects went before it.
        objectsBeforeLine.push_back(static_cast<int>(drawn.size()));
        lines.push_back({from, to, colour});
    }
    ListId compileFlyerPart(FlyerPart p, DrawMode m) override {
        return lists.compileFlyerPart(p, m);
    }
    ListId compileLabel(const NumberLabel& l) override { return lists.compileLabel(l); }
    void deleteList(ListId id) override { lists.deleteList(id); }
    ListId compileLandscape(const Landscape& l) override { return lists.compileLandscape(l); }
    void drawLandscape(const Landscape& l, ListId id, bool immediate) override {
        objectsBeforeLandscape = static_cast<int>(drawn.size());
        lists.drawLandscape(l, id, immediate);
    }
};

class FrameDrawing : public ::testing::Test {
protected:
    WindowlessFlight flight{1'000'000};
    // A reference into flight, which must therefore be declared above it. The drawer likewise
    // holds on to the renderer declared before it, and members are destroyed in reverse order, so
    // the renderer outlives the drawer.
    Simulation& doc = flight.doc;
    LightingRecorder renderer;
    FrameDrawer drawer{renderer};
    FrameRecord record;
    FlockLook look;

    void SetUp() override {
        // With a target of none, setting up the scene makes no flyers of its own, and the three
        // added below stand at known places with indices 0 to 2.
        doc.setTargetCount(0);
        // A fixed seed gives the same random numbers on each run.
        doc.setSeedSource([] { return 3u; });
        doc.setUpScene();  // the landscape, no flyers yet
        // With these rules off and the requested motion equal to the actual one, the flyers hold a
        // straight course, which lets the tests work out positions by hand.
        doc.switches().cohesionOn = doc.switches().alignmentOn = false;
        doc.switches().separationOn = false;
        for (int i = 0; i < 3; ++i) {
            Flyer& f = doc.appendFlyer();
            f.setPosition(100.0f * static_cast<float>(i), 0, 0);
            f.setMotion(200, 90, 0);
            f.setRequested(200, 90, 0);
        }
        // The fixture moves the clock here and nowhere else; frame() does not advance it. The
        // first frame therefore covers 0.1 seconds.
        flight.ticks.advanceSeconds(0.1);
    }
    /// A frame flown and drawn, as the view draws it.
    void frame() {
        renderer.drawn.clear();
        renderer.labels.clear();
        doc.advanceFrame(&record);
        drawer.draw(record, look);
    }
    // Draws a picking pass, with the renderer's own flag lowered to agree with the record and
    // raised again so that later frames are render passes. The labels are not cleared here, unlike
    // in frame().
    void pick() {
        renderer.render = false;
        renderer.drawn.clear();
        doc.pickPass(record);
        drawer.draw(record, look);
        renderer.render = true;
    }
};

TEST_F(FrameDrawing, EachFlyerIsDrawnUnderItsIndexWhereItStoodBeforeItMoved) {
    frame();
    ASSERT_EQ(renderer.drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(renderer.drawn[i].position, Point3(100.0f * i, 0, 0));
        EXPECT_EQ(renderer.drawn[i].name, i);
        // A speed of 200 over 0.1 seconds is 20 along x: flyer 1 is drawn at 100 and stands at 120
        // once the frame is over. Drawing from the flyers instead of the record would show 120.
        EXPECT_NEAR(doc.flyer(i).position().x, 100.0f * i + 20, 1e-3);
    }
}

TEST_F(FrameDrawing, TheLandscapeComesFirstAndOnlyInRenderPasses) {
    frame();
    EXPECT_EQ(renderer.objectsBeforeLandscape, 0);
    EXPECT_TRUE(doc.isLandscapeBuilt());
    // Put back to the "not drawn" value, since the frame above left a 0 that the picking pass
    // would not overwrite.
    renderer.objectsBeforeLandscape = -1;
    pick();
    EXPECT_EQ(renderer.objectsBeforeLandscape, -1);
}

TEST_F(FrameDrawing, PickingPassesDrawEveryFlyerAndMoveNoneButStillDrawTheRule) {
    doc.switches().alignmentOn = true;
    look.numbering = NumberingMode::Full;
    // A copy of the generator, taken before the pass, to replay the random numbers the pass should
    // use up.
    Random expected = doc.random();
    pick();
    EXPECT_EQ(renderer.drawn.size(), 3u);
    EXPECT_TRUE(renderer.labels.empty());
    EXPECT_EQ(doc.flyer(0).position(), Point3(0, 0, 0));
    for (int i = 0; i < 3; ++i) {
        expected.next();  // one rule draw per flyer
    }
    // Three draws on the copy bring it level with the simulation's generator only if the pass drew
    // exactly three as well; one more or one fewer and the next numbers would come from different
    // places in the sequence.
    EXPECT_EQ(doc.random().next(), expected.next());
}

// An unlit mode turns the lighting off before the flock and on after it, 2 switches, and the
// labels find it off already. A lit mode must turn it off and on again around each of the three
// labels, 3 x 2 = 6.
TEST_F(FrameDrawing, UnlitModesDrawTheFlockWithoutLightingWithOneSwitch) {
    const struct {
        DrawMode mode;
        bool lit;
        int switches;  ///< of the lighting, over the flock with three labels
    } cases[] = {{DrawMode::Points, false, 2},
                 {DrawMode::Wireframe, false, 2},
                 {DrawMode::UnlitFlat, false, 2},
                 {DrawMode::Flat, true, 6},
                 {DrawMode::Gouraud, true, 6}};
    look.numbering = NumberingMode::Full;
    for (const auto& c : cases) {
        look.drawMode = c.mode;
        frame();
        // The frame above has filled the record; the counters start afresh so that the same
        // record, drawn once more from a lit state, is all that is measured.
        renderer.lightingSwitches = 0;
        renderer.drawn.clear();
        renderer.lit = true;
        drawer.draw(record, look);
        EXPECT_EQ(renderer.drawn[1].lit, c.lit) << static_cast<int>(c.mode);
        EXPECT_EQ(renderer.lightingSwitches, c.switches) << static_cast<int>(c.mode);
        EXPECT_TRUE(renderer.lit);
    }
}

// Labels count from one while hovered is an index from zero, so hovering over 1 shows "2".
TEST_F(FrameDrawing, NumberingModesChooseWhoseLabelIsDrawn) {
    look.hovered = 1;
    look.size = 90;
    const struct {
        NumberingMode mode;
        std::vector<std::string> labels;
    } cases[] = {{NumberingMode::Full, {"1", "2", "3"}},
                 {NumberingMode::MouseOver, {"2"}},
                 {NumberingMode::None, {}}};
    for (const auto& c : cases) {
        look.numbering = c.mode;
        frame();
        EXPECT_EQ(renderer.labels, c.labels) << static_cast<int>(c.mode);
    }
    // The last case draws no label, so this offset comes from the mouse-over frame before it. It
    // equals the look's size.
    EXPECT_FLOAT_EQ(renderer.labelOffsets.back(), 90);
}

TEST_F(FrameDrawing, TheHoveredFlyerShowsTheHighlightOnItsBodyAndWings) {
    frame();
    look.meshType = MeshType::AnimatedBird;  // for a new third flyer; the first two stay
    // No frame is drawn between the removal and the addition, so the flock has three flyers at
    // both draws. The drawer must still notice that the third is a new one and build its mesh from
    // the new look.
    doc.removeLastFlyer();
    doc.appendFlyer();
    look.hovered = 2;
    frame();
    ASSERT_EQ(renderer.drawn.size(), 5u);  // two bodies, then body and two wings
    for (std::size_t k = 2; k < 5; ++k) {
        // The look's colours are Point3 values with green in y and blue in z, compared here with
        // the g and b of the drawn colour.
        EXPECT_FLOAT_EQ(renderer.drawn[k].colour.g, kHighlightColour.y);
    }
    EXPECT_FLOAT_EQ(renderer.drawn[0].colour.g, look.colour.y);

    look.hovered = 7;  // stale: the flock shrank since the pick
    frame();
    EXPECT_FLOAT_EQ(renderer.drawn[2].colour.g, look.colour.y);
}

TEST_F(FrameDrawing, WingsTurnByTheRollOfTheirLastBeatOppositeWays) {
    look.meshType = MeshType::AnimatedBird;
    frame();  // the first beat
    frame();
    // Three birds of three objects each: flyer 1 has its body at 3 and its wings at 4 and 5.
    ASSERT_EQ(renderer.drawn.size(), 9u);
    const float roll = record.flyers[1].wingRoll;
    EXPECT_NE(roll, 0.0f);
    EXPECT_EQ(renderer.drawn[4].roll, roll);
    EXPECT_EQ(renderer.drawn[5].roll, -roll);
}

TEST_F(FrameDrawing, EachFlyersLinesFollowItsBody) {
    doc.switches().showLandAvoidance = true;
    doc.flyer(1).setPosition(100, -250, 0);  // close above the ground: its probes draw bars
    frame();
    ASSERT_FALSE(renderer.objectsBeforeLine.empty());
    // Each recorded line is drawn once and in record order, which is what lets a pose's firstLine
    // and lineCount index the recorder's list below. That list is never cleared, so this holds for
    // a single frame.
    ASSERT_EQ(record.lines.size(), renderer.objectsBeforeLine.size());
    for (const FlyerPose& pose : record.flyers) {
        for (int k = 0; k < pose.lineCount; ++k) {
            // Each flyer is one object in this look, so the lines of flyer 1 must come after two
            // bodies and before the third.
            EXPECT_EQ(renderer.objectsBeforeLine[static_cast<std::size_t>(pose.firstLine + k)],
                      pose.index + 1);
        }
    }
}

// A new look does not rebuild the whole flock at once; rebuildNextMesh compiles one flyer's mesh
// per call. The compiled count goes up by 1, 2 and 3 over three passes and stays at 3 on the
// fourth, when nothing is pending and the call compiles nothing.
TEST_F(FrameDrawing, AChangeOfLookReachesOneFlyerPerIdlePass) {
    frame();
    look.drawMode = DrawMode::Wireframe;
    const std::size_t before = renderer.lists.compiled().size();
    for (int pass = 1; pass <= 4; ++pass) {
        EXPECT_EQ(drawer.rebuildPending(look), pass <= 3);
        drawer.rebuildNextMesh(look);
        EXPECT_EQ(renderer.lists.compiled().size(),
                  before + static_cast<std::size_t>(std::min(pass, 3)));
    }
    EXPECT_FALSE(drawer.rebuildPending(look));
    EXPECT_EQ(renderer.lists.compiled().back().mode, DrawMode::Wireframe);
    drawer.release();
    EXPECT_EQ(renderer.lists.liveLists(), 0u);
    EXPECT_EQ(renderer.lists.badDeletes(), 0u);
}

// Goes through five modes and three shapes with the same drawer, so each round also replaces the
// lists of the one before. A size of 70 on a base size of 7.99 gives a scale of about 8.76. The
// live lists come to 3 x 2 + 1 = 7 for the one-piece shapes and 3 x 4 + 1 = 13 for the animated
// bird.
TEST_F(FrameDrawing, EveryShapeIsDrawnAtTheLooksSizeAndNoLookLeavesAListBehind) {
    const struct {
        MeshType type;
        std::size_t objectsPerFlyer;
        float baseSize;
    } shapes[] = {{MeshType::Tetrahedron, 1, 6.89f},
                  {MeshType::SmallBird, 1, 7.99f},
                  {MeshType::AnimatedBird, 3, 7.34f}};
    look.size = 70;
    for (int mode = 0; mode < 5; ++mode) {
        for (const auto& shape : shapes) {
            look.drawMode = static_cast<DrawMode>(mode);
            look.meshType = shape.type;
            // One call for each of the three flyers, so that the whole flock has the new look
            // before the frame. In the first round no record has been drawn yet, and the calls
            // come before the drawer has met a flyer.
            for (int i = 0; i < 3; ++i) {
                drawer.rebuildNextMesh(look);
            }
            frame();
            ASSERT_EQ(renderer.drawn.size(), 3 * shape.objectsPerFlyer);
            for (const auto& d : renderer.drawn) {
                EXPECT_FLOAT_EQ(d.scale.x, 70 / shape.baseSize);
            }
            // A body and a label for each flyer, the animated bird's two wings, and the
            // landscape's list.
            EXPECT_EQ(renderer.lists.liveLists(), 3 * (shape.objectsPerFlyer + 1) + 1);
        }
    }
    drawer.release();
    EXPECT_EQ(renderer.lists.liveLists(), 0u);
    EXPECT_EQ(renderer.lists.badDeletes(), 0u);
}

TEST_F(FrameDrawing, AFlyerRemovedTakesItsMeshesAndOneMadeInItsPlaceTakesTheLook) {
    frame();
    doc.removeLastFlyer();
    frame();
    EXPECT_EQ(drawer.meshCount(), 2);
    look.meshType = MeshType::Tetrahedron;
    doc.appendFlyer();
    // No rebuild pass runs in this test, so the new flyer takes the tetrahedron while the older
    // ones keep the shape they were built with.
    frame();
    EXPECT_EQ(drawer.shapeOf(2, look), MeshType::Tetrahedron);
    EXPECT_EQ(drawer.shapeOf(0, look), MeshType::SmallBird);
}

/// The landscape's list: compiled once per build it is drawn from, drawn every frame.
class LandscapeDrawing : public FrameDrawing {
protected:
    Landscape& land() { return *doc.landscape(); }
};

TEST_F(LandscapeDrawing, AStillLandscapeCompilesOnceAndDrawsTheList) {
    // The default landscape has an animated sea and is drawn immediately, so a still style and
    // shading are chosen to have it drawn from its list.
    land().selectStyle(TerrainStyle::Green);
    land().selectShading(ShadingMode::UnlitFlat);
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    const RecordingRenderer& lists = renderer.lists;
    EXPECT_EQ(lists.landscapeCompiles(), 1u);
    ASSERT_EQ(lists.landscapeDraws().size(), 5u);
    for (const auto& d : lists.landscapeDraws()) {
        EXPECT_EQ(d.list, lists.landscapeDraws()[0].list);
        EXPECT_NE(d.list, 0u);
        EXPECT_FALSE(d.immediate);
    }
    // A stale mark: the next frame builds again, and the drawing compiles again.
    land().toggleWireframe();
    frame();
    // The second compile must also free the first list; otherwise a list would be left alive after
    // the release below.
    EXPECT_EQ(lists.landscapeCompiles(), 2u);
    drawer.release();
    EXPECT_EQ(lists.liveLists(), 0u);
    EXPECT_EQ(lists.badDeletes(), 0u);
}

TEST_F(LandscapeDrawing, AnAnimatedSeaIsDrawnImmediatelyEveryFrameAndNothingMeansNoList) {
    ASSERT_TRUE(land().drawsImmediately());  // the default: animated coastline
    frame();
    frame();
    // The list is compiled once even though both frames are drawn immediately.
    EXPECT_EQ(renderer.lists.landscapeCompiles(), 1u);
    EXPECT_EQ(renderer.lists.immediateLandscapeDraws(), 2u);

    // Drawing the same record again neither builds nor moves the sea.
    const int seaStep = land().seaStepCounter();
    drawer.draw(record, look);
    EXPECT_EQ(land().seaStepCounter(), seaStep);

    land().drawNothing();
    frame();
    EXPECT_EQ(record.landscape, nullptr);
    // Two frames and the repeated draw make 3; the frame after drawNothing() adds none.
    EXPECT_EQ(renderer.lists.landscapeDrawCount(), 3u);
}

/// Lines of `colour` among those drawn.
std::vector<RecordingRenderer::Line> linesOf(const LightingRecorder& r, const Point3& colour) {
    std::vector<RecordingRenderer::Line> found;
    std::copy_if(r.lines.begin(), r.lines.end(), std::back_inserter(found),
                 [&](const RecordingRenderer::Line& l) { return l.colour == colour; });
    return found;
}

/// A frame of a hunt as the core records it: two flyers, the first frightened, the second in a
/// gust; predator 1 attacking the first flyer, predator 2 not; a catch at (500, 0, 0).
class HuntDrawing : public ::testing::Test {
protected:
    LightingRecorder renderer;
    FrameDrawer drawer{renderer};
    FrameRecord record;
    FlockLook look;

    void SetUp() override {
        record.begin(true);
        record.seconds = 10.0;
        for (int i = 0; i < 2; ++i) {
            FlyerPose& pose = record.flyers.emplace_back();
            pose.index = i;
            pose.serial = static_cast<std::uint64_t>(i + 1);
            pose.position = {100.0f * static_cast<float>(i), 0, 0};
        }
        record.flyers[0].alarmed = true;
        record.flyers[1].wind = {0, 0, -150};
        // The last point is where the first flyer stands, and the attack line is expected to end
        // there.
        record.predators.push_back({{0, 0, 300}, {0, 0, -1}, true, {0, 0, 0}});
        record.predators.push_back({{900, 0, 0}, {0, 0, -1}, false, {}});
        record.catches.push_back({500, 0, 0});
    }
    // Draws the record as it stands. Nothing refills it, so whatever a test leaves in it, a catch
    // included, is handed to the drawer again on the next draw.
    void draw() {
        renderer.drawn.clear();
        renderer.labels.clear();
        renderer.lines.clear();
        drawer.draw(record, look);
    }
};

TEST_F(HuntDrawing, AnAttackersLineRunsToItsTargetAndEveryPredatorCarriesItsNumber) {
    draw();
    const auto attack = linesOf(renderer, kAttackLineColour);
    ASSERT_EQ(attack.size(), 1u);  // the predator at rest has none
    EXPECT_EQ(attack[0].from, Point3(0, 0, 300));
    EXPECT_EQ(attack[0].to, Point3(0, 0, 0));
    // Numbered as Follow Predator counts them, whether or not the mouse is over a flyer.
    EXPECT_EQ(renderer.labels, (std::vector<std::string>{"1", "2"}));
    look.numbering = NumberingMode::Full;
    draw();
    // Two labels for the flyers and two for the predators, each group counted from one.
    EXPECT_EQ(renderer.labels, (std::vector<std::string>{"1", "2", "1", "2"}));
    look.numbering = NumberingMode::None;  // a look that numbers nothing
    draw();
    EXPECT_TRUE(renderer.labels.empty());
}

TEST_F(HuntDrawing, AFrightenedFlyerIsTintedAndAFlyerInAGustCarriesTheWindsArrow) {
    draw();
    ASSERT_GE(renderer.drawn.size(), 2u);
    const Point3 tinted = alarmedColour(look.colour);
    EXPECT_FLOAT_EQ(renderer.drawn[0].colour.g, tinted.y);
    EXPECT_FLOAT_EQ(renderer.drawn[0].colour.b, tinted.z);
    EXPECT_FLOAT_EQ(renderer.drawn[1].colour.g, look.colour.y);
    look.hovered = 0;  // the pointer's highlight comes first
    draw();
    EXPECT_FLOAT_EQ(renderer.drawn[0].colour.g, kHighlightColour.y);

    const auto wind = linesOf(renderer, kWindArrowColour);
    ASSERT_EQ(wind.size(), 3u);  // a shaft and a head of two strokes, on the second flyer alone
    EXPECT_EQ(wind[0].from, Point3(100, 0, 0));
    // The shaft is the wind's velocity times kWindArrowSeconds, laid off from the flyer. The wind
    // blows towards negative z, so strokes running back from the tip end at a greater z.
    EXPECT_EQ(wind[0].to, Point3(100, 0, -150 * kWindArrowSeconds));
    for (const auto& stroke : {wind[1], wind[2]}) {
        EXPECT_EQ(stroke.from, wind[0].to);
        EXPECT_GT(stroke.to.z, wind[0].to.z);  // back from the tip
    }
}

TEST_F(HuntDrawing, ACatchIsMarkedForASecondOfSimulatedTime) {
    const auto star = [&] { return linesOf(renderer, kCatchMarkColour); };
    draw();
    ASSERT_FALSE(star().empty());
    const float first = star()[0].to.distanceTo(star()[0].from);
    for (const auto& stroke : star()) {
        // Crossing where the flyer was caught.
        const Point3 middle = (stroke.from + stroke.to) * 0.5f;
        EXPECT_NEAR(middle.distanceTo(Point3(500, 0, 0)), 0.0f, 1e-3f);
    }
    // Left in place, the catch would be handed over as a new one at 10.5. The mark that is still
    // drawn comes from what the drawer remembers of the first draw.
    record.catches.clear();  // later frames record no catch of their own
    record.seconds = 10.5;
    draw();
    ASSERT_FALSE(star().empty());
    EXPECT_GT(star()[0].to.distanceTo(star()[0].from), first);  // it grows
    draw();
    EXPECT_FALSE(star().empty());  // a stopped clock holds it
    record.seconds = 11.0;
    draw();
    // The mark was made at 10.0, so at 11.0 its age is exactly one second and it is already gone.
    EXPECT_TRUE(star().empty());

    record.catches.push_back({500, 0, 0});
    draw();
    record.catches.clear();
    // The catch was recorded at 11.0, which gives it an age of -9 seconds; the mark is dropped
    // rather than kept until the clock catches up.
    record.seconds = 2.0;  // a clock set back: nothing lies ahead
    draw();
    EXPECT_TRUE(star().empty());
}

TEST_F(HuntDrawing, APickingPassDrawsNoneOfIt) {
    // The record and the renderer each carry their own notion of the pass, and both are set so
    // that they agree.
    record.renderPass = false;
    renderer.render = false;
    draw();
    EXPECT_TRUE(renderer.lines.empty());
    EXPECT_TRUE(renderer.labels.empty());
    EXPECT_EQ(renderer.drawn.size(), 2u);  // the flyers alone
}

}  // namespace
}  // namespace volarium
