/*
 * Drives SceneBatcher with frame records and checks the instances, lines and landscape it hands on
 * for drawing. One fixture flies three flyers in a windowless simulation and batches the record
 * each advance fills; the other fills a record by hand, so that predators, gusts and catches stand
 * at known places. Within a test the batcher lives on from frame to frame and remembers the shape
 * each flyer was built with and the catches it has lately seen, so the order of batch,
 * rebuildNextMesh and forgetShapes calls matters. Lines carry no label of their own: the checks
 * tell them apart by colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/scene_batcher.h"
#include "gfx/stroke_font.h"
#include "land/landscape.h"
#include "sim/flyer.h"
#include "sim/windowless_flight.h"

namespace volarium {
namespace {

/// Every flyer instance of a batch, group by group.
std::vector<FlyerInstance> allInstances(const SceneBatch& batch) {
    // A copy, so it stays as it was when the next batch refills the groups. The order is that of
    // the groups, not of the flyers' indices.
    std::vector<FlyerInstance> all;
    for (const auto& group : batch.flyers) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

/// Lines of `colour` among those batched, as (from, to) pairs.
std::vector<std::pair<Point3, Point3>> linesOf(const SceneBatch& batch, const Point3& colour) {
    std::vector<std::pair<Point3, Point3>> found;
    // Two vertices make a line, so the step is 2. Writing i + 1 < size rather than i < size - 1
    // matters for an empty batch, where the unsigned subtraction would wrap round to a huge bound.
    for (std::size_t i = 0; i + 1 < batch.lines.size(); i += 2) {
        if (batch.lines[i].colour == colour) {
            found.emplace_back(batch.lines[i].at, batch.lines[i + 1].at);
        }
    }
    return found;
}

/// Whether a number's white strokes are drawn within `reach` of `at`.
bool numberedAt(const SceneBatch& batch, const Point3& at, float reach) {
    // One stroke starting inside the reach is enough; where it ends is not looked at.
    const auto strokes = linesOf(batch, kLabelColour);
    return std::any_of(strokes.begin(), strokes.end(),
                       [&](const auto& s) { return s.first.distanceTo(at) < reach; });
}

// Three flyers 100 apart on the x axis, flying along +x with the flocking rules off, so that
// positions, directions and groups can be foretold.
class SceneBatching : public ::testing::Test {
protected:
    // Declared before doc, which refers into it: members are constructed in the order of
    // declaration.
    WindowlessFlight flight{1'000'000};
    Simulation& doc = flight.doc;
    SceneBatcher batcher;
    FrameRecord record;
    FlockLook look;

    void SetUp() override {
        // A target of zero keeps the scene from making flyers of its own, and a constant seed
        // makes the random draws repeat from run to run. Both are set before setUpScene so that
        // they hold while it runs.
        doc.setTargetCount(0);
        doc.setSeedSource([] { return 3u; });
        doc.setUpScene();  // the landscape, no flyers yet
        // With these rules off the flyers do not steer by one another, though they are near enough
        // to be neighbours.
        doc.switches().cohesionOn = doc.switches().alignmentOn = false;
        doc.switches().separationOn = false;
        for (int i = 0; i < 3; ++i) {
            Flyer& f = doc.appendFlyer();
            f.setPosition(100.0f * static_cast<float>(i), 0, 0);
            f.setMotion(200, 90, 0);
            // Asking for the motion it already has leaves a flyer nothing to turn or speed up
            // towards.
            f.setRequested(200, 90, 0);
        }
        // Time for the first frame to fly through; frame() moves no clock itself, so a test that
        // wants more flight advances the ticks again.
        flight.ticks.advanceSeconds(0.1);
        look.camera = {0, 0, 1000};
    }
    /// A frame flown and batched, as the view draws it.
    const SceneBatch& frame() {
        // The record is refilled first and then batched. The reference returned is to the
        // batcher's own batch, so the next call changes what a test still holds.
        doc.advanceFrame(&record);
        return batcher.batch(record, look);
    }
    const std::vector<FlyerInstance>& group(MeshType shape, DrawMode mode) {
        // Looks into the batch made last, so a frame must have been batched before this is asked.
        return batcher.lastBatch().flyers[flyerGroupOf(shape, mode)];
    }
};

TEST_F(SceneBatching, EachFlyerStandsWhereItsFrameBeganFacingItsDirectionAtTheLooksSize) {
    look.size = 70;
    frame();  // the first frame turns them along their flight
    // Taken between the two frames, because an instance shows where its flyer stood when the frame
    // began. By the time the batch is checked the flyers themselves have moved on.
    std::vector<Point3> began;
    for (int i = 0; i < 3; ++i) {
        began.push_back(doc.flyer(i).position());
    }
    flight.ticks.advanceSeconds(0.1);
    const SceneBatch& batch = frame();
    EXPECT_EQ(batch.landscape, doc.landscape());
    const auto& birds = group(MeshType::SmallBird, DrawMode::Gouraud);
    ASSERT_EQ(birds.size(), 3u);
    EXPECT_EQ(allInstances(batch).size(), 3u);
    // The factor that brings the mesh from its base size to 70. An instance's axes are unit
    // directions times this factor, so each component checked below is k, with its sign.
    const float k = 70 / meshBaseSizeOf(MeshType::SmallBird);
    for (int i = 0; i < 3; ++i) {
        const FlyerInstance& b = birds[static_cast<std::size_t>(i)];
        EXPECT_EQ(b.origin, began[static_cast<std::size_t>(i)]);
        EXPECT_GT(doc.flyer(i).position().x, b.origin.x + 10);
        // Flying along +x: the nose (+z) along +x, the wings' x along -z, y up.
        EXPECT_NEAR(b.axisZ.x, k, 1e-5);
        EXPECT_NEAR(b.axisX.z, -k, 1e-5);
        EXPECT_NEAR(b.axisY.y, k, 1e-5);
    }
}

TEST_F(SceneBatching, EveryShapeAndModeHasItsGroupAndOnlyTheUnlitModesDrawTheFlockUnlit) {
    const struct {
        DrawMode mode;
        bool lit;
    } modes[] = {{DrawMode::Points, false},
                 {DrawMode::Wireframe, false},
                 {DrawMode::UnlitFlat, false},
                 {DrawMode::Flat, true},
                 {DrawMode::Gouraud, true}};
    for (const MeshType shape :
         {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird}) {
        for (const auto& m : modes) {
            look.meshType = shape;
            look.drawMode = m.mode;
            // A flyer already batched keeps its shape and mode until it is rebuilt, and one call
            // rebuilds one flyer. Three calls bring the whole flock to the new look before the
            // frame is drawn.
            for (int i = 0; i < 3; ++i) {
                batcher.rebuildNextMesh(look);
            }
            const SceneBatch& batch = frame();
            EXPECT_EQ(batch.flockLit, m.lit);
            // Asserted rather than expected, since the next check reads the group's first element.
            ASSERT_EQ(group(shape, m.mode).size(), 3u) << static_cast<int>(shape);
            const float k = look.size / meshBaseSizeOf(shape);
            // The length of one axis gives the scale whichever way the flyer faces.
            EXPECT_NEAR(group(shape, m.mode)[0].axisY.length(), k, 1e-4);
        }
    }
}

TEST_F(SceneBatching, PickingPassesMoveNoneButStillDrawTheRule) {
    doc.switches().alignmentOn = true;
    look.numbering = NumberingMode::Full;
    // A copy of the generator from before the pass. Stepping the copy three times and then
    // comparing the next number of each shows how many draws the pass made, without knowing any of
    // their values.
    Random expected = doc.random();
    // Takes the place of advanceFrame. Time is waiting to be flown and Full numbering is asked
    // for, yet the flyers must stay put and no line may be batched.
    doc.pickPass(record);
    const SceneBatch& batch = batcher.batch(record, look);
    EXPECT_EQ(allInstances(batch).size(), 3u);
    EXPECT_TRUE(batch.lines.empty());
    EXPECT_EQ(batch.landscape, nullptr);
    EXPECT_EQ(doc.flyer(0).position(), Point3(0, 0, 0));
    for (int i = 0; i < 3; ++i) {
        expected.next();  // one rule draw per flyer
    }
    EXPECT_EQ(doc.random().next(), expected.next());
}

TEST_F(SceneBatching, NumberingModesChooseWhoseNumberIsDrawnTowardsTheCamera) {
    look.hovered = 1;
    look.size = 90;
    const struct {
        NumberingMode mode;
        std::vector<bool> numbered;
    } cases[] = {{NumberingMode::Full, {true, true, true}},
                 {NumberingMode::MouseOver, {false, true, false}},
                 {NumberingMode::None, {false, false, false}}};
    for (const auto& c : cases) {
        look.numbering = c.mode;
        const SceneBatch& batch = frame();
        for (std::size_t i = 0; i < 3; ++i) {
            // A number hangs 90 in front of its flyer, the look's size. A neighbour's hangs
            // sqrt(100² + 90²), about 134.5, away, so a reach of 110 finds a flyer's own number
            // and not the next one's.
            EXPECT_EQ(numberedAt(batch, record.flyers[i].position, 110.0f), c.numbered[i])
                << static_cast<int>(c.mode) << " flyer " << i;
        }
    }
    // Pushed the flyer's size towards the camera, at +z, in a plane facing it.
    look.numbering = NumberingMode::Full;
    // The flyers keep to z = 0, so a push of 90 along +z puts both ends of a stroke at z = 90. A
    // label turned towards the camera from its own place, rather than set square to z, would
    // spread them.
    for (const auto& [from, to] : linesOf(frame(), kLabelColour)) {
        EXPECT_FLOAT_EQ(from.z, 90.0f);
        EXPECT_FLOAT_EQ(to.z, 90.0f);
    }
}

TEST_F(SceneBatching, TheHoveredFlyerShowsTheHighlightAndAnAnimatedBirdItsWingsBeat) {
    frame();
    look.meshType = MeshType::AnimatedBird;  // for a new third flyer; the first two stay
    // No frame is batched between the removal and the append, so the batcher sees three flyers
    // before and after. It must know the newcomer by more than the count or the index to give it
    // the new shape.
    doc.removeLastFlyer();
    doc.appendFlyer();
    look.hovered = 2;
    frame();
    ASSERT_EQ(group(MeshType::SmallBird, DrawMode::Gouraud).size(), 2u);
    ASSERT_EQ(group(MeshType::AnimatedBird, DrawMode::Gouraud).size(), 1u);
    EXPECT_FLOAT_EQ(group(MeshType::AnimatedBird, DrawMode::Gouraud)[0].colour[1],
                    kHighlightColour.y);
    EXPECT_FLOAT_EQ(group(MeshType::SmallBird, DrawMode::Gouraud)[0].colour[1], look.colour.y);

    frame();  // a beat later
    const float roll = record.flyers[2].wingRoll;
    EXPECT_NE(roll, 0.0f);
    const FlyerInstance& bird = group(MeshType::AnimatedBird, DrawMode::Gouraud)[0];
    // The instance holds the sine and cosine of the wing's roll; atan2 brings back the angle with
    // its sign, here turned from radians to degrees.
    EXPECT_NEAR(std::atan2(bird.wingSin, bird.wingCos) * 180.0 / 3.14159265358979, roll, 1e-3);

    // Index 7 matches none of the three flyers, so the bird lit up before goes back to the look's
    // colour.
    look.hovered = 7;  // stale: the flock shrank since the pick
    frame();
    EXPECT_FLOAT_EQ(group(MeshType::AnimatedBird, DrawMode::Gouraud)[0].colour[1], look.colour.y);
}

TEST_F(SceneBatching, EachFlyersLinesAreBatchedAsItsStepDrewThem) {
    doc.switches().showLandAvoidance = true;
    doc.flyer(1).setPosition(100, -250, 0);  // close above the ground: its probes draw bars
    const SceneBatch& batch = frame();
    // Without a recorded line the loop below would check nothing.
    ASSERT_FALSE(record.lines.empty());
    for (const RecordedLine& line : record.lines) {
        // Colour narrows the search, then both ends must match exactly and in the same order.
        const auto drawn = linesOf(batch, line.colour);
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::pair{line.from, line.to}),
                  drawn.end());
    }
}

TEST_F(SceneBatching, AChangeOfLookReachesOneFlyerPerIdlePass) {
    frame();
    look.drawMode = DrawMode::Wireframe;
    // Pass 1 leaves one flyer in wireframe and two as they were, pass 3 leaves three and none, and
    // pass 4 finds nothing to do. Pending is asked before the rebuild, so it is still true on pass
    // 3.
    for (int pass = 1; pass <= 4; ++pass) {
        EXPECT_EQ(batcher.rebuildPending(look), pass <= 3);
        batcher.rebuildNextMesh(look);
        frame();
        const auto changed = static_cast<std::size_t>(std::min(pass, 3));
        EXPECT_EQ(group(MeshType::SmallBird, DrawMode::Wireframe).size(), changed);
        EXPECT_EQ(group(MeshType::SmallBird, DrawMode::Gouraud).size(), 3 - changed);
    }
    EXPECT_FALSE(batcher.rebuildPending(look));
    batcher.forgetShapes();
    EXPECT_EQ(batcher.meshCount(), 0);
}

TEST_F(SceneBatching, AFlyerRemovedTakesItsShapeAndOneMadeInItsPlaceTakesTheLook) {
    frame();
    doc.removeLastFlyer();
    frame();
    // The third flyer's shape goes with the frame that no longer holds it, so the one made next at
    // index 2 cannot inherit it.
    EXPECT_EQ(batcher.meshCount(), 2);
    look.meshType = MeshType::Tetrahedron;
    doc.appendFlyer();
    frame();
    EXPECT_EQ(batcher.shapeOf(2, look), MeshType::Tetrahedron);
    EXPECT_EQ(batcher.shapeOf(0, look), MeshType::SmallBird);
}

TEST_F(SceneBatching, ALandscapeThatDrawsNothingIsLeftOut) {
    frame();
    // Batching the same record again neither builds nor moves the sea.
    const int seaStep = doc.landscape()->seaStepCounter();
    batcher.batch(record, look);
    EXPECT_EQ(doc.landscape()->seaStepCounter(), seaStep);
    // The document still has its landscape after this; the batch just carries a null pointer in
    // its place.
    doc.landscape()->drawNothing();
    EXPECT_EQ(frame().landscape, nullptr);
}

/// A frame of a hunt as the core records it: two flyers, the first frightened, the second in a
/// gust; predator 1 attacking the first flyer, predator 2 not; a catch at (500, 0, 0).
class HuntBatching : public ::testing::Test {
protected:
    SceneBatcher batcher;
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
        // In order: place, direction, whether it attacks, and the target's place. The target (0,
        // 0, 0) is where the first flyer stands; the second predator attacks nothing, so its
        // target is left empty.
        record.predators.push_back({{0, 0, 300}, {0, 0, -1}, true, {0, 0, 0}});
        record.predators.push_back({{900, 0, 0}, {0, 0, -1}, false, {}});
        record.catches.push_back({500, 0, 0});
        look.camera = {0, 1000, 0};
    }
    const SceneBatch& draw() { return batcher.batch(record, look); }
};

TEST_F(HuntBatching,
       PredatorsAreRedDartsTwiceAFlyersSizeEachNumberedAndAnAttackerLinedToItsTarget) {
    const SceneBatch& batch = draw();
    // The flock's look is another shape, so this group holds the predators alone, in the order of
    // the record.
    const auto& darts = batch.flyers[flyerGroupOf(MeshType::Tetrahedron, look.drawMode)];
    ASSERT_EQ(darts.size(), 2u);
    EXPECT_FLOAT_EQ(darts[0].colour[0], kAttackingPredatorColour.x);
    EXPECT_FLOAT_EQ(darts[1].colour[0], kPredatorColour.x);
    EXPECT_NEAR(darts[1].axisY.length(),
                kPredatorScale * look.size / meshBaseSizeOf(MeshType::Tetrahedron), 1e-4);
    const auto attack = linesOf(batch, kAttackLineColour);
    ASSERT_EQ(attack.size(), 1u);  // the predator at rest has none
    EXPECT_EQ(attack[0].first, Point3(0, 0, 300));
    EXPECT_EQ(attack[0].second, Point3(0, 0, 0));
    // Numbered as Follow Predator counts them, whether or not the mouse is over a flyer.
    EXPECT_TRUE(numberedAt(batch, {0, 0, 300}, 200.0f));
    EXPECT_TRUE(numberedAt(batch, {900, 0, 0}, 200.0f));
    look.numbering = NumberingMode::None;  // a look that numbers nothing
    EXPECT_TRUE(linesOf(draw(), kLabelColour).empty());
}

TEST_F(HuntBatching, AFrightenedFlyerIsTintedAndAFlyerInAGustCarriesTheWindsArrow) {
    const SceneBatch& batch = draw();
    const auto& birds = batch.flyers[flyerGroupOf(look.meshType, look.drawMode)];
    ASSERT_EQ(birds.size(), 2u);
    const Point3 tinted = alarmedColour(look.colour);
    EXPECT_FLOAT_EQ(birds[0].colour[1], tinted.y);
    EXPECT_FLOAT_EQ(birds[0].colour[2], tinted.z);
    EXPECT_FLOAT_EQ(birds[1].colour[1], look.colour.y);
    look.hovered = 0;  // the pointer's highlight comes first
    // The list called birds refers into the batcher's batch, so this draw renews the colours it
    // shows.
    draw();
    EXPECT_FLOAT_EQ(birds[0].colour[1], kHighlightColour.y);

    const auto wind = linesOf(batch, kWindArrowColour);
    ASSERT_EQ(wind.size(), 3u);  // a shaft and a head of two strokes, on the second flyer alone
    EXPECT_EQ(wind[0].first, Point3(100, 0, 0));
    EXPECT_EQ(wind[0].second, Point3(100, 0, -150 * kWindArrowSeconds));
    // The wind blows towards -z, so a head stroke running back from the tip ends at a larger z.
    for (const auto& stroke : {wind[1], wind[2]}) {
        EXPECT_EQ(stroke.first, wind[0].second);
        EXPECT_GT(stroke.second.z, wind[0].second.z);  // back from the tip
    }
}

TEST_F(HuntBatching, ACatchIsMarkedForASecondOfSimulatedTime) {
    // Reads the last batch afresh at each call, so it follows every draw.
    const auto star = [&] { return linesOf(batcher.lastBatch(), kCatchMarkColour); };
    draw();
    ASSERT_FALSE(star().empty());
    const float first = star()[0].second.distanceTo(star()[0].first);
    for (const auto& stroke : star()) {
        // Crossing where the flyer was caught.
        const Point3 middle = (stroke.first + stroke.second) * 0.5f;
        EXPECT_NEAR(middle.distanceTo(Point3(500, 0, 0)), 0.0f, 1e-3f);
    }
    // The mark has to come from the batcher's memory now, aged by the record's seconds.
    record.catches.clear();  // later frames record no catch of their own
    record.seconds = 10.5;
    draw();
    ASSERT_FALSE(star().empty());
    EXPECT_GT(star()[0].second.distanceTo(star()[0].first), first);  // it grows
    draw();
    EXPECT_FALSE(star().empty());  // a stopped clock holds it
    // Exactly one second after the catch at 10.0: the mark is already gone, so the end of its
    // second is not included.
    record.seconds = 11.0;
    draw();
    EXPECT_TRUE(star().empty());

    record.catches.push_back({500, 0, 0});
    draw();
    record.catches.clear();
    // The catch was seen at 11.0, nine seconds ahead of this clock. It is dropped, not kept until
    // time comes round to it again.
    record.seconds = 2.0;  // a clock set back: nothing lies ahead
    draw();
    EXPECT_TRUE(star().empty());
}

TEST_F(HuntBatching, APickingPassBatchesTheFlyersAlone) {
    // The same record as a picking pass: the predators, the attack line, the wind's arrow and the
    // numbers drop out, leaving the two flyers.
    record.renderPass = false;
    const SceneBatch& batch = draw();
    EXPECT_TRUE(batch.lines.empty());
    EXPECT_EQ(allInstances(batch).size(), 2u);
}

TEST_F(HuntBatching, ASteadyFrameKeepsItsArrays) {
    look.numbering = NumberingMode::Full;
    // The first draw lets the arrays grow to their size. The addresses are taken after the second,
    // and a third draw of the same scene must not move them, which a fresh allocation for each
    // frame would.
    draw();
    const FlyerInstance* flyers = draw().flyers[flyerGroupOf(look.meshType, look.drawMode)].data();
    const LineVertex* lines = batcher.lastBatch().lines.data();
    draw();
    EXPECT_EQ(batcher.lastBatch().flyers[flyerGroupOf(look.meshType, look.drawMode)].data(),
              flyers);
    EXPECT_EQ(batcher.lastBatch().lines.data(), lines);
}

}  // namespace
}  // namespace volarium
