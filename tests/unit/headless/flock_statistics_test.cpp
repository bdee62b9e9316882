#include <cmath>

#include "headless/flock_statistics.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FlockFixture;

using FlockStatisticsTest = FlockFixture;

TEST_F(FlockStatisticsTest, AnOrderedFlockFlyingOneWay) {
    place(0, 0, 0, 200, 90);
    place(100, 0, 0, 220, 90);
    place(0, 0, 100, 240, 90);
    const FlockStatistics s = measureFlock(doc);
    EXPECT_EQ(s.flyers, 3);
    EXPECT_NEAR(s.polarization, 1.0, 1e-6);
    EXPECT_NEAR(s.meanSpeed, 220, 1e-9);
    EXPECT_NEAR(s.meanNearestNeighbour, 100, 1e-3);
    EXPECT_EQ(s.groups, 1);  // 100 apart, within the flocking radius of 150
    EXPECT_DOUBLE_EQ(s.largestGroupShare, 1.0);
}

TEST_F(FlockStatisticsTest, AMillAroundItsCentreAcrossTheSeam) {
    // Four flyers circling a centre on the x seam, each flying at right angles to its offset.
    place(1100, 0, 0, 200, 0);      // west of the centre, flying north
    place(-1100, 0, 0, 200, 180);   // east across the seam, flying south
    place(1200, 0, -100, 200, 90);  // north, flying east
    place(1200, 0, 100, 200, -90);  // south, flying west
    const FlockStatistics s = measureFlock(doc);
    EXPECT_NEAR(s.polarization, 0.0, 1e-3);
    EXPECT_NEAR(s.milling, 1.0, 1e-3);
    EXPECT_NEAR(s.meanNearestNeighbour, std::sqrt(2.0) * 100, 1e-2);
    EXPECT_EQ(s.groups, 1);
}

TEST_F(FlockStatisticsTest, GroupsFormationAndGround) {
    place(0, 0, 0);
    place(140, 0, 0);  // linked to the first
    place(600, 0, 0);  // alone
    Flyer& follower = place(-600, -350, 0);
    follower.setFormation({0, 1, -1, -1});
    test::FlatGround ground(-300);
    doc.setGround(&ground);
    const FlockStatistics s = measureFlock(doc);
    EXPECT_EQ(s.groups, 3);
    EXPECT_DOUBLE_EQ(s.largestGroupShare, 0.5);
    EXPECT_EQ(s.inVFormation, 1);
    EXPECT_EQ(s.belowGround, 1);
}

TEST_F(FlockStatisticsTest, EmptyAndLoneFlocks) {
    FlockStatistics s = measureFlock(doc);
    EXPECT_EQ(s.groups, 0);
    place(0, 0, 0);
    s = measureFlock(doc);
    EXPECT_TRUE(std::isnan(s.meanNearestNeighbour));
    EXPECT_EQ(s.groups, 1);
    EXPECT_EQ(statisticsRow(1.0, s).substr(0, 8), "1.000,1,");
}

}  // namespace
}  // namespace volarium
