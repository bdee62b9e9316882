#include <gtest/gtest.h>

#include "land/landscape.h"
#include "sim/flyer.h"
#include "sim/windowless_flight.h"

namespace volarium {
namespace {

/// A seeded flock over the default landscape, every rule and drawing aid on.
struct BusyFlight : WindowlessFlight {
    BusyFlight() {
        doc.setSeedSource([] { return 5u; });
        doc.setTargetCount(60);
        BehaviourSwitches& s = doc.switches();
        s.vFormationOn = s.randomOn = s.showVFormationLines = s.showLandAvoidance = true;
        doc.setUpScene();
    }
};

TEST(FrameRecord, AFrameRecordsEachPoseBeforeItsStepAndTheLinesItsStepDrew) {
    BusyFlight flight;
    FrameRecord record;
    int lines = 0;
    for (int frame = 0; frame < 60; ++frame) {
        std::vector<FlyerPose> before;
        for (int i = 0; i < flight.doc.flyerCount(); ++i) {
            before.push_back(flight.doc.flyer(i).pose());
        }
        flight.frame(1.0 / 30.0, &record);
        ASSERT_TRUE(record.renderPass);
        EXPECT_EQ(record.landscape, flight.doc.landscape());
        ASSERT_EQ(record.flyers.size(), before.size());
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
    EXPECT_EQ(recorded.doc.random().next(), plain.doc.random().next());
}

TEST(FrameRecord, APickingPassDrawsEachRuleAndMovesNobody) {
    BusyFlight flight;
    flight.frame(1.0 / 30.0);
    const Point3 where = flight.doc.flyer(7).position();
    const int seaStep = flight.doc.landscape()->seaStepCounter();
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
