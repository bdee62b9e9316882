#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FlockFixture;

using Wander = FlockFixture;

TEST_F(Wander, TurnsAtRandomOnceItsTimeHasCome) {
    Flyer& f = place(0, 0, 0, 210, 10, 3);
    f.setRequested(1, 2, 3);
    f.wander();  // created at clock() = 0: not yet later than nextRandomTurn
    EXPECT_EQ(f.requested(), (Flyer::Motion{1, 2, 3}));

    ticks.advanceSeconds(0.5);
    Random expected = doc.random();
    const int a = expected.next(), b = expected.next(), c = expected.next();
    f.wander();
    EXPECT_FLOAT_EQ(f.requested().hHeading, 10.0f + static_cast<float>(a % 240 - 120));
    EXPECT_FLOAT_EQ(f.requested().vHeading, 3.0f + static_cast<float>(b % 60 - 30));
    EXPECT_FLOAT_EQ(f.requested().speed, 210);
    EXPECT_EQ(f.nextRandomTurn(), 500 + 2 * (c % 1000));

    // Until then the earlier requests stand and no number is drawn.
    const Flyer::Motion before = f.requested();
    Random untouched = doc.random();
    f.wander();
    EXPECT_EQ(f.requested(), before);
    EXPECT_EQ(doc.random().next(), untouched.next());
}

TEST_F(Wander, TurnsStayWithinTheirRanges) {
    Flyer& f = place(0, 0, 0, 200, 0, 0);
    for (int i = 0; i < 500; ++i) {
        ticks.advanceSeconds(2.0);  // always past the next turn time (at most 1998 ms away)
        f.wander();
        EXPECT_GE(f.requested().hHeading, -120);
        EXPECT_LE(f.requested().hHeading, 119);
        EXPECT_GE(f.requested().vHeading, -30);
        EXPECT_LE(f.requested().vHeading, 29);
        EXPECT_LE(f.nextRandomTurn() - doc.clock().milliseconds(), 1998);
    }
}

}  // namespace
}  // namespace volarium
