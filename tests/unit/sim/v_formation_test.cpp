/*
 * Checks how formV picks a leader, takes a wing slot behind it and sets the speed and heading to
 * request. A link is stored at both ends: the follower holds the leader's index and its side, the
 * leader holds the follower's index in its right or left slot. Most tests therefore look at both
 * flyers after a call. The later tests cover undoing links, when a leader is released or a flyer
 * is removed from the flock.
 */
#include <cmath>

#include "base/flight_math.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

constexpr auto kNone = Flyer::FormationSide::None;
constexpr auto kRight = Flyer::FormationSide::RightWing;
constexpr auto kLeft = Flyer::FormationSide::LeftWing;

using test::FlockFixture;

/// A follower heading north at the origin, and the spots 100 units ahead-left and ahead-right.
class VFormation : public FlockFixture {
protected:
    // North is -z and east is +x, so this is about (-70.7, -70.7) in x and z. A leader standing
    // here has its right-wing spot exactly at the origin.
    const Point3 leftSpot = horizontalOffset(100, -45);
    const Point3 rightSpot = horizontalOffset(100, 45);

    Flyer& follower() { return doc.flyer(0); }
    // Placed first so that the follower has index 0. The next flyer a test places gets index 1,
    // which the expected formations rely on.
    void SetUp() override { place(0, 0, 0, 200, 0); }
};

TEST_F(VFormation, TakesTheRightWingOfALeaderAheadLeft) {
    Flyer& leader = place(leftSpot.x, 0, leftSpot.z, 200, 0);
    follower().formV();
    // The fields are leader index, side, right-wing follower and left-wing follower, with -1 for
    // nobody.
    EXPECT_EQ(follower().formation(), (Flyer::Formation{1, kRight, -1, -1}));
    EXPECT_EQ(leader.formation().rightWingFollower, 0);
    // The leader is exactly on its spot: keep the heading and speed up by a fifth.
    EXPECT_NEAR(follower().requested().speed, 240, 1e-3);
    EXPECT_NEAR(follower().requested().hHeading, 0, 1e-3);
    // The formation line runs from the follower to the leader, in red.
    ASSERT_EQ(record.lines.size(), 1u);
    EXPECT_EQ(record.lines[0].from, Point3(0, 0, 0));
    EXPECT_NEAR(record.lines[0].to.x, leftSpot.x, 1e-4);
    EXPECT_EQ(record.lines[0].colour, Point3(1, 0, 0));
}

TEST_F(VFormation, TakesTheLeftWingOfALeaderAheadRightAndSteersToItsSpot) {
    Flyer& leader = place(rightSpot.x + 10, 0, rightSpot.z - 10, 200, 0);
    doc.switches().showVFormationLines = false;
    follower().formV();
    EXPECT_EQ(follower().formation(), (Flyer::Formation{1, kLeft, -1, -1}));
    EXPECT_EQ(leader.formation().leftWingFollower, 0);
    // The leader is 10 east and 10 north of its spot: steer north-east towards it.
    EXPECT_NEAR(follower().requested().hHeading, 45, 0.01);
    EXPECT_NEAR(follower().requested().speed, 240, 1e-3);
    EXPECT_TRUE(record.lines.empty());
}

TEST_F(VFormation, SlowsAndHoldsItsHeadingWhenTheLeaderFellBehind) {
    // The leader is still about 10.7 ahead, so it stays in view, but its right-wing spot is now
    // near (1, 60), which is 60 behind the follower. Slowing by a fifth, from 200 to 160, lets the
    // spot catch up.
    place(leftSpot.x + 1, 0, leftSpot.z + 60, 200, 0);
    follower().formV();
    EXPECT_EQ(follower().formation().formationSide, kRight);
    EXPECT_NEAR(follower().requested().speed, 160, 1e-3);
    EXPECT_NEAR(follower().requested().hHeading, 0, 1e-3);
}

TEST_F(VFormation, RequestsStayWithinTheSpeedLimits) {
    // The fifth is added to the follower's own speed: 290 x 1.2 = 348, held to 300. Based on the
    // leader's 200 it would have given 240.
    follower().setMotion(290, 0, 0);
    place(leftSpot.x, 0, leftSpot.z, 200, 0);
    follower().formV();
    EXPECT_FLOAT_EQ(follower().requested().speed, 300);
}

TEST_F(VFormation, AFlyerWithBothSlotsTakenFollowsNobody) {
    Flyer& leader = place(leftSpot.x, 0, leftSpot.z, 200, 0);
    // Starts out linked to the leader at both ends, with followers on both of its own wings. formV
    // must undo the link but keep 5 and 6.
    follower().setFormation({1, kRight, 5, 6});
    leader.setFormation({-1, kNone, 0, -1});
    follower().formV();
    EXPECT_EQ(follower().formation(), (Flyer::Formation{-1, kNone, 5, 6}));
    EXPECT_EQ(leader.formation().rightWingFollower, -1);  // its old slot was freed
    // Even without a leader it asks for a fifth more speed and keeps its heading.
    EXPECT_EQ(follower().requested(), (Flyer::Motion{240, 0, 0}));
}

struct SlotCase {
    const char* what;
    Flyer::Formation leaderState;
    bool follows;
};

// Each case offers one leader in the ideal place, so only the leader's own formation decides the
// result. A slot counts as free when it holds -1 or the follower's own index 0; any other number
// blocks it, even 9, which no flyer in this flock of two has.
TEST_F(VFormation, SlotRulesShapeTheV) {
    const SlotCase cases[] = {
        {"free leader", {-1, kNone, -1, -1}, true},
        {"slot already ours", {-1, kNone, 0, -1}, true},
        {"slot taken by another", {-1, kNone, 7, -1}, false},
        {"stale slot of a removed flyer", {-1, kNone, 9, -1}, false},
        {"leader on a left wing takes no right follower", {3, kLeft, -1, -1}, false},
        {"leader on a right wing takes a right follower", {3, kRight, -1, -1}, true},
    };
    for (const auto& c : cases) {
        Flyer& leader = place(leftSpot.x, 0, leftSpot.z, 200, 0);
        leader.setFormation(c.leaderState);
        // Clears the link from the case before. The new leader has index 1 again, so an old link
        // would seem to point at it.
        follower().setFormation({});
        follower().formV();
        EXPECT_EQ(follower().formation().leaderIndex, c.follows ? leader.index() : -1) << c.what;
        // Leaves only the follower, so the next case has a single candidate.
        doc.removeLastFlyer();
    }
}

TEST_F(VFormation, MovesToABetterLeaderAndFreesTheOldSlot) {
    // 30 units west of the ideal place, yet taken at first because it is the only candidate. The
    // reference is used again after another flyer is added, so adding one must not move existing
    // flyers in memory.
    Flyer& far = place(leftSpot.x - 30, 0, leftSpot.z, 200, 0);
    follower().formV();
    ASSERT_EQ(far.formation().rightWingFollower, 0);
    Flyer& near = place(leftSpot.x, 0, leftSpot.z, 200, 0);
    follower().formV();
    EXPECT_EQ(follower().formation().leaderIndex, near.index());
    EXPECT_EQ(far.formation().rightWingFollower, -1);
    EXPECT_EQ(near.formation().rightWingFollower, 0);
}

TEST_F(VFormation, NoLeaderInRangeOrViewMeansNoFormation) {
    place(1, 0, 120, 200, 0);   // behind: out of view
    place(0, 0, -160, 200, 0);  // ahead but beyond flockingRadius
    // Both ends of an old link are set by hand, so the test can tell whether formV clears the
    // leader's slot as well as the follower's own record.
    follower().setFormation({1, kRight, -1, -1});
    doc.flyer(1).setFormation({-1, kNone, 0, -1});
    follower().formV();
    EXPECT_EQ(follower().formation(), (Flyer::Formation{-1, kNone, -1, -1}));
    EXPECT_EQ(doc.flyer(1).formation().rightWingFollower, -1);
    EXPECT_EQ(follower().requested(), (Flyer::Motion{240, 0, 0}));
}

TEST_F(VFormation, ReleasingALeaderForgetsAnInvalidOneAndFreesOnlyItsOwnSlot) {
    Flyer& leader = place(leftSpot.x, 0, leftSpot.z, 200, 0);
    follower().setFormation({1, kRight, -1, -1});
    // The slot holds 4, not the follower's index 0, so releasing must leave it alone.
    leader.setFormation({-1, kNone, 4, -1});  // someone else holds the slot
    doc.flock().releaseLeader(follower().index());
    EXPECT_EQ(leader.formation().rightWingFollower, 4);
    EXPECT_EQ(follower().formation().leaderIndex, 1);  // a valid leader index is kept

    // Index 12 does not exist in a flock of two, so there is no slot to free and the index itself
    // is reset to -1.
    follower().setFormation({12, kLeft, -1, -1});
    doc.flock().releaseLeader(follower().index());
    EXPECT_EQ(follower().formation().leaderIndex, -1);
}

TEST_F(VFormation, ARemovedFollowerFreesItsSlot) {
    Flyer& leader = place(0, 0, -100, 200, 0);
    // About (70.7, -29.3), which puts the leader 100 units ahead-left of this flyer, so it takes
    // the right wing. The fixture's flyer 0 is in the flock too, making the leader 1 and this one
    // 2.
    Flyer& tail = place(-leftSpot.x, 0, -100 - leftSpot.z, 200, 0);  // behind-right of the leader
    tail.formV();
    ASSERT_EQ(leader.formation().rightWingFollower, tail.index());
    doc.removeLastFlyer();
    EXPECT_EQ(leader.formation().rightWingFollower, -1);
}

TEST_F(VFormation, AFlyerLeavingFromTheMiddleTakesItsPlacesInTheVsWithIt) {
    for (int i = 1; i < 5; ++i) {
        place(100.0f * static_cast<float>(i), 0, 0);
    }
    // 0 leads 2 (right) and 3 (left); 2 leads 4 (left); 3 leads 1 (left).
    const Flyer::Formation before[] = {{-1, kNone, 2, 3},
                                       {3, kLeft, -1, -1},
                                       {0, kRight, -1, 4},
                                       {0, kLeft, -1, 1},
                                       {2, kLeft, -1, -1}};
    for (int i = 0; i < 5; ++i) {
        doc.flyer(i).setFormation(before[i]);
    }
    // Serials are noted before the removal, because a serial stays with its flyer while the index
    // may pass to another: afterwards index 2 belongs to the old flyer 3.
    const std::uint64_t leaving = doc.flyer(2).serial();
    const std::uint64_t last = doc.flyer(4).serial();

    doc.flock().remove(2);

    // Its wing at 0 is free, its follower forgets it, and every later index moves down one.
    const Flyer::Formation after[] = {
        {-1, kNone, -1, 2}, {2, kLeft, -1, -1}, {0, kLeft, -1, 1}, {-1, kLeft, -1, -1}};
    ASSERT_EQ(doc.flyerCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(doc.flyer(i).index(), i);
        EXPECT_EQ(doc.flyer(i).formation(), after[i]) << "flyer " << i;
    }
    // The old flyer 4 was placed at x = 400, so this shows that the flyer itself moved down and
    // not just its formation.
    EXPECT_EQ(doc.flyer(3).position().x, 400.0f);
    EXPECT_EQ(doc.flock().indexOfSerial(last), 3);
    EXPECT_EQ(doc.flock().indexOfSerial(leaving), -1);
}

}  // namespace
}  // namespace volarium
