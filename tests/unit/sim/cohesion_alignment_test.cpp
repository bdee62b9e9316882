/*
 * Places small flocks by hand, applies Flyer::cohere or Flyer::align to one flyer and checks the
 * speed and headings left in its request. The flyer under test goes in first, then its neighbours.
 * No test calls move, so the flyer stays put and a rule can be applied again after the flock or
 * its attributes change. The expected numbers rest on the fixture's default speed limits,
 * distances and angles, so a changed default means working them out anew.
 */
#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FlockFixture;

using Cohesion = FlockFixture;
using Alignment = FlockFixture;

struct LoneCase {
    float speed, wantSpeed;
};

// Limits of 150 and 300 give a middle half of 187.5 to 262.5: 250 would go to 300 and is held at
// 262.5, 100 would go to 120 and is raised to 187.5.
TEST_F(Cohesion, ALoneFlyerFliesOnAFifthFasterWithinTheMiddleHalf) {
    const LoneCase cases[] = {{200, 240}, {250, 262.5f}, {100, 187.5f}};
    for (const auto& c : cases) {
        Flyer& f = place(0, 0, 0, c.speed, 30, 5);
        f.setRequested(0, 0, 0);
        f.cohere();
        EXPECT_EQ(f.requested(), (Flyer::Motion{c.wantSpeed, 30, 5})) << c.speed;
        doc.removeLastFlyer();
    }
}

TEST_F(Cohesion, HeadsForTheCentreOfVisibleNeighbours) {
    Flyer& f = place(0, 0, 0, 200, 0);
    place(0, 0, -100, 280);  // straight ahead
    f.cohere();
    EXPECT_FLOAT_EQ(f.requested().speed, 300);  // 280 + 50, capped at the maximum
    EXPECT_NEAR(f.requested().hHeading, 0, 1e-3);
    EXPECT_NEAR(f.requested().vHeading, 0, 1e-3);

    place(100, 0, -100, 160);  // ahead-right: the centre moves to (50, 0, -100)
    f.cohere();
    EXPECT_FLOAT_EQ(f.requested().speed, 270);  // mean 220 + 50
    EXPECT_NEAR(f.requested().hHeading, 26.565, 1e-2);
}

TEST_F(Cohesion, IgnoresNeighboursOutOfViewOrRange) {
    Flyer& f = place(0, 0, 0, 200, 0);
    place(1, 0, 100, 280);     // behind
    place(0, 0, -301, 280);    // beyond flockFormingDistance
    place(0, 200, -100, 280);  // 63 degrees up: within 90, seen
    f.cohere();
    EXPECT_FLOAT_EQ(f.requested().speed, 300);
    EXPECT_NEAR(f.requested().vHeading, 63.43, 0.01);

    // The only neighbour in view, 63.43 degrees up, is now lost, which leaves the lone flyer's 200
    // * 1.2 = 240.
    doc.attributes().angleOfVision = 60;  // vision limits the vertical bearing as well
    f.cohere();
    EXPECT_EQ(f.requested(), (Flyer::Motion{240, 0, 0}));
}

TEST_F(Cohesion, SeesAcrossTheWorldsEdge) {
    Flyer& f = place(1190, 0, 0, 200, 90);
    // The offset wraps from -2380 to 20. Unwrapped, the neighbour would be out of range and the
    // speed would be a lone flyer's 240, not 250.
    place(-1190, 0, 0, 200);  // 20 units east across the seam
    f.cohere();
    EXPECT_FLOAT_EQ(f.requested().speed, 250);
    EXPECT_NEAR(f.requested().hHeading, 90, 0.01);
}

TEST_F(Alignment, MatchesTheMeanHeadingAndSpeedOfLikeMindedNeighbours) {
    Flyer& f = place(0, 0, 0, 200, 30);
    place(50, 0, 0, 180, 20);
    place(-50, 0, 0, 220, 40);
    place(0, 0, 60, 500, 100);  // heading differs by 70: ignored
    place(151, 0, 0, 500, 30);  // beyond flockingRadius: ignored
    f.align();
    EXPECT_NEAR(f.requested().speed, 200, 1e-3);
    EXPECT_NEAR(f.requested().hHeading, 30, 1e-3);
    EXPECT_NEAR(f.requested().vHeading, 0, 1e-3);
}

TEST_F(Alignment, AveragesHeadingsAcrossTheSouthSeam) {
    // 170 and -170 average to 180 through the flyer's own frame, not to 0.
    Flyer& f = place(0, 0, 0, 200, 180);
    place(50, 0, 0, 200, 170);
    place(-50, 0, 0, 200, -170);
    f.align();
    const float h = f.requested().hHeading;
    // 180 and -180 are the same heading, so either sign passes.
    EXPECT_NEAR(std::abs(h), 180, 1e-3);
}

TEST_F(Alignment, ChangesNothingWithoutNeighbours) {
    Flyer& f = place(0, 0, 0, 200, 30);
    // Values unlike the flyer's own motion, so that a request written by align would show.
    f.setRequested(123, 45, 6);
    f.align();
    EXPECT_EQ(f.requested(), (Flyer::Motion{123, 45, 6}));
}

}  // namespace
}  // namespace volarium
