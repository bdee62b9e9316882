#include <cmath>

#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FlockFixture;

using Separation = FlockFixture;

TEST_F(Separation, VeersFromANeighbourStraightAhead) {
    Flyer& f = place(0, 0, 0, 200, 0);
    place(0, 0, -25, 200);
    f.separate();
    // f = 25 / 50: turn 45 left, 45 down, and the neighbour's speed less 25.
    EXPECT_NEAR(f.requested().hHeading, -45, 1e-3);
    EXPECT_NEAR(f.requested().vHeading, -45, 1e-3);
    EXPECT_NEAR(f.requested().speed, 175, 1e-3);
}

TEST_F(Separation, ANeighbourExactlyAtCollisionDistanceIsIgnored) {
    Flyer& f = place(0, 0, 0, 200, 0);
    f.setRequested(111, 22, 3);
    place(0, 0, -50, 200);
    f.separate();
    EXPECT_EQ(f.requested(), (Flyer::Motion{111, 22, 3}));
}

TEST_F(Separation, TheNearestWinsAndTiesGoToTheLowerIndex) {
    Flyer& f = place(0, 0, 0, 200, 0);
    place(30, 0, 0, 300);   // east, 30 away
    place(-20, 0, 0, 290);  // west, 20 away: nearest
    place(0, 0, 20, 280);   // south, also 20 away, later index
    f.separate();
    // The west neighbour already sits at a right angle (dH = -90): no turn, dive 0.4 x 90, and
    // its speed less 0.4 x 50. The south one would have asked for a 36-degree turn left.
    EXPECT_NEAR(f.requested().hHeading, 0, 1e-2);
    EXPECT_NEAR(f.requested().vHeading, -36, 1e-3);
    EXPECT_NEAR(f.requested().speed, 270, 1e-3);
}

TEST_F(Separation, SpeedRequestNeverFallsBelowTheMinimum) {
    Flyer& f = place(0, 0, 0, 200, 0);
    place(0, 0, -40, 160);
    f.separate();
    EXPECT_FLOAT_EQ(f.requested().speed, 150);
}

TEST_F(Separation, ZeroCollisionDistanceTurnsNobodyAndMakesNoNaN) {
    doc.attributes().collisionDistance = 0;
    Flyer& f = place(10, 10, 10, 200, 0);
    f.setRequested(200, 5, 5);
    place(10, 10, 10, 200);  // exactly on top: distance 0 is not strictly nearer than 0
    f.separate();
    EXPECT_EQ(f.requested(), (Flyer::Motion{200, 5, 5}));
}

}  // namespace
}  // namespace volarium
