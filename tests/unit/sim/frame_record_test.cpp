/*
 * Flies whole frames without a window and checks the record each one fills: poses, drawn lines,
 * landscape, predators, catches and wind. A flyer's pose is the one it had before its step, while
 * the lines are those the step itself drew. Pairs of equally seeded flights, one recorded and one
 * not, must end alike, which shows that recording only looks on. A picking pass fills the same
 * kind of record but moves nobody.
 */
#include <gtest/gtest.h>

#include <memory>

#include "land/landscape.h"
#include "sim/flyer.h"
#include "sim/windowless_flight.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

/// A seeded flock over the default landscape, every rule and drawing aid on.
struct BusyFlight : WindowlessFlight {
    BusyFlight() {
        // The fixed seed makes two of these flights start alike, which the comparisons of a
        // recorded flight with a plain one rest on.
        doc.setSeedSource([] { return 5u; });
        doc.setTargetCount(60);
        BehaviourSwitches& s = doc.switches();
        s.vFormationOn = s.randomOn = s.showVFormationLines = s.showLandAvoidance = true;
        doc.setUpScene();
    }
};

TEST(FrameRecord, AFrameRecordsEachPoseBeforeItsStepAndTheLinesItsStepDrew) {
    BusyFlight flight;
    // One record serves all 60 frames, so each frame has to clear what the last one left, or the
    // line count below would not match.
    FrameRecord record;
    int lines = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Copied before the frame, because the frame moves the flyers these poses describe.
        std::vector<FlyerPose> before;
        for (int i = 0; i < flight.doc.flyerCount(); ++i) {
            before.push_back(flight.doc.flyer(i).pose());
        }
        flight.frame(1.0 / 30.0, &record);
        ASSERT_TRUE(record.renderPass);
        EXPECT_EQ(record.landscape, flight.doc.landscape());
        ASSERT_EQ(record.flyers.size(), before.size());
        // Each flyer's lines must start where the previous flyer's end. With counts of 2, 0 and 3
        // the starts are 0, 2 and 2, and the sum of 5 has to be the whole of the record's lines.
        int nextLine = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const FlyerPose& pose = record.flyers[i];
            EXPECT_EQ(pose.index, static_cast<int>(i));
            EXPECT_EQ(pose.position, before[i].position);
            EXPECT_EQ(pose.direction, before[i].direction);
            EXPECT_EQ(pose.wingRoll, before[i].wingRoll);
            EXPECT_EQ(pose.firstLine, nextLine);  // the lines run in flyer order, none between
            nextLine += pose.lineCount;
        }
        EXPECT_EQ(static_cast<std::size_t>(nextLine), record.lines.size());
        lines += nextLine;
    }
    // Without this the line checks could pass on frames that drew nothing at all.
    EXPECT_GT(lines, 0);
}

TEST(FrameRecord, RecordingChangesNothingTheFlockDoes) {
    BusyFlight recorded;
    BusyFlight plain;
    FrameRecord record;
    for (int frame = 0; frame < 300; ++frame) {
        recorded.frame(1.0 / 30.0, &record);
        plain.frame(1.0 / 30.0);
    }
    ASSERT_EQ(recorded.doc.flyerCount(), plain.doc.flyerCount());
    for (int i = 0; i < plain.doc.flyerCount(); ++i) {
        EXPECT_EQ(recorded.doc.flyer(i).position(), plain.doc.flyer(i).position());
        EXPECT_EQ(recorded.doc.flyer(i).motion(), plain.doc.flyer(i).motion());
    }
    // The next draws agree only if both flights have drawn equally often, so this catches a draw
    // made by recording even where the motion still matches.
    EXPECT_EQ(recorded.doc.random().next(), plain.doc.random().next());
}

TEST(FrameRecord, APickingPassDrawsEachRuleAndMovesNobody) {
    BusyFlight flight;
    flight.frame(1.0 / 30.0);
    const Point3 where = flight.doc.flyer(7).position();
    const int seaStep = flight.doc.landscape()->seaStepCounter();
    // A copy of the generator from before the pass. Moved on by 60 draws below, it must agree with
    // the flight's own again, since the pass still chooses a rule for each flyer though none
    // moves.
    Random expected = flight.doc.random();
    FrameRecord record;
    flight.doc.pickPass(record);
    EXPECT_FALSE(record.renderPass);
    EXPECT_EQ(record.landscape, nullptr);
    EXPECT_TRUE(record.lines.empty());
    ASSERT_EQ(record.flyers.size(), 60u);
    EXPECT_EQ(record.flyers[7].position, where);
    EXPECT_EQ(flight.doc.flyer(7).position(), where);
    EXPECT_EQ(flight.doc.landscape()->seaStepCounter(), seaStep);
    for (int i = 0; i < 60; ++i) {
        expected.next();  // one rule draw per flyer
    }
    EXPECT_EQ(flight.doc.random().next(), expected.next());
}

}  // namespace
}  // namespace volarium

namespace volarium {
namespace {

/// Two flyers heading north, one of them with a predator close behind that attacks at once.
class HuntRecord : public test::FlockFixture {
protected:
    HuntRecord() {
        // Heading 0 runs towards -z, so the predator at z = 60 starts 60 behind this flyer; the
        // other flies 600 to the side.
        place(0, 0, 0, 200, 0);
        place(600, 0, 0, 200, 0);
        doc.hunt().settings().cruiseSeconds = 0;
        doc.hunt().addPredator({0, 0, 60}, 0);
    }
};

TEST_F(HuntRecord, AFrameRecordsTheAttackersTargetsTheCatchesAndTheFrightenedFlyers) {
    bool attackSeen = false;
    bool alarmSeen = false;
    // The loop stops after the frame that makes the first catch, so the record examined below it
    // is that frame's. The limit of 120 frames is four seconds of flight.
    for (int frame = 0; frame < 120 && doc.hunt().catches() == 0; ++frame) {
        flight.frame(1.0 / 30.0, &record);
        EXPECT_DOUBLE_EQ(record.seconds, flight.simulatedSeconds());
        ASSERT_EQ(record.predators.size(), 1u);
        const PredatorPose& p = record.predators[0];
        // Unlike a flyer, a predator is recorded where it stands once the frame is over, so it is
        // compared with its present position.
        EXPECT_EQ(p.position, doc.hunt().predator(0).position);
        if (p.attacking) {
            attackSeen = true;
            // The line runs to the target as it is drawn this frame.
            EXPECT_EQ(p.target, record.flyers[0].position);
        }
        for (const FlyerPose& pose : record.flyers) {
            EXPECT_EQ(pose.alarmed, doc.hunt().alarmed(pose.index)) << pose.index;
            alarmSeen = alarmSeen || pose.alarmed;
        }
        // The record holds one frame's catches and the hunt a running total. They can be compared
        // here only because the loop ends with the first catch.
        EXPECT_EQ(record.catches.size(), static_cast<std::size_t>(doc.hunt().catches()));
    }
    EXPECT_TRUE(attackSeen);
    EXPECT_TRUE(alarmSeen);
    ASSERT_EQ(doc.hunt().catches(), 1);
    // Where the caught flyer was when the predator reached it: where its frame began.
    ASSERT_EQ(record.catches.size(), 1u);
    EXPECT_EQ(record.catches[0], record.flyers[0].position);
    EXPECT_FALSE(record.predators[0].attacking);  // resting after its catch

    flight.frame(1.0 / 30.0, &record);
    EXPECT_TRUE(record.catches.empty());  // each catch is recorded by its own frame alone
}

TEST_F(HuntRecord, AFrameRecordsTheWindOnEachFlyer) {
    Gust local;
    // The gust blows from 0 to 10 s, so the one frame flown falls within it. Its circle of 100
    // around x = 600 takes in the second flyer and leaves out the first, 600 away.
    local.at = 0.0;
    local.duration = 10.0;
    local.speed = 100.0f;
    local.heading = 90.0f;
    local.local = true;
    local.centre = {600, 0, 0};
    local.radius = 100.0f;
    doc.hunt().addGust(local);
    flight.frame(1.0 / 30.0, &record);
    ASSERT_EQ(record.flyers.size(), 2u);
    EXPECT_EQ(record.flyers[0].wind, Point3());  // outside the gust
    EXPECT_EQ(record.flyers[1].wind, local.drift());
}

TEST(FrameRecord, RecordingTheHuntChangesNothingTheFlockOrTheHuntDoes) {
    // Each call builds the same hunt anew: an equally seeded flock, three predators and a gust
    // from 2 to 5 s, which lies well inside the ten seconds flown below.
    const auto hunted = [] {
        auto flight = std::make_unique<BusyFlight>();
        flight->doc.hunt().settings().cruiseSeconds = 1;
        for (int k = 0; k < 3; ++k) {
            flight->doc.hunt().addPredator();
        }
        Gust gust;
        gust.at = 2.0;
        gust.duration = 3.0;
        gust.speed = 150.0f;
        gust.heading = 45.0f;
        flight->doc.hunt().addGust(gust);
        return flight;
    };
    const auto recorded = hunted();
    const auto plain = hunted();
    FrameRecord record;
    for (int frame = 0; frame < 300; ++frame) {
        recorded->frame(1.0 / 30.0, &record);
        plain->frame(1.0 / 30.0);
    }
    // At least one attack must have happened, or the equal counts that follow would say nothing
    // about recording a hunt.
    EXPECT_GT(plain->doc.hunt().attacks(), 0);
    EXPECT_EQ(recorded->doc.hunt().attacks(), plain->doc.hunt().attacks());
    EXPECT_EQ(recorded->doc.hunt().catches(), plain->doc.hunt().catches());
    ASSERT_EQ(recorded->doc.flyerCount(), plain->doc.flyerCount());
    for (int i = 0; i < plain->doc.flyerCount(); ++i) {
        EXPECT_EQ(recorded->doc.flyer(i).position(), plain->doc.flyer(i).position());
        EXPECT_EQ(recorded->doc.flyer(i).motion(), plain->doc.flyer(i).motion());
    }
    for (int k = 0; k < plain->doc.hunt().predatorCount(); ++k) {
        EXPECT_EQ(recorded->doc.hunt().predator(k).position,
                  plain->doc.hunt().predator(k).position);
    }
}

}  // namespace
}  // namespace volarium
