// Recovery times from hand-made series: the flock's polarization and largest group's share fall
// at a disturbance and come back, or do not.

#include <gtest/gtest.h>

#include "stats/recovery_watch.h"

namespace volarium {
namespace {

using Cause = RecoveryWatch::Cause;

/// Feeds one sample a second from `from` to `to`, both included, of the same values.
void feed(RecoveryWatch& watch, int from, int to, double polarization, double share) {
    for (int t = from; t <= to; ++t) {
        watch.sample(t, polarization, share);
    }
}

TEST(RecoveryWatch, BackWithinATenthOfTheMeanBeforeTheStart) {
    RecoveryWatch watch;
    // The ten seconds before the start average 0.8 and 0.5; earlier samples do not count.
    feed(watch, 0, 9, 0.1, 0.1);
    feed(watch, 10, 14, 0.7, 0.4);
    feed(watch, 15, 19, 0.9, 0.6);
    watch.started(Cause::Attack, 1, 7, 19.5);
    feed(watch, 20, 22, 0.3, 0.2);
    watch.ended(Cause::Attack, 1, 22.25);
    // Polarization back but the share not yet; then both, within 10%.
    EXPECT_TRUE(watch.sample(23, 0.79, 0.3).empty());
    EXPECT_TRUE(watch.sample(24, 0.70, 0.5).empty());  // 0.70 is 12.5% off 0.8
    const std::vector<std::size_t> back = watch.sample(25, 0.873, 0.46);
    ASSERT_EQ(back, std::vector<std::size_t>{0});
    const RecoveryWatch::Disturbance& d = watch.disturbances()[0];
    EXPECT_TRUE(d.baseline);
    EXPECT_NEAR(d.baselinePolarization, 0.8, 1e-12);
    EXPECT_NEAR(d.baselineShare, 0.5, 1e-12);
    EXPECT_EQ(d.source, 1);
    EXPECT_EQ(d.flyer, 7);
    EXPECT_DOUBLE_EQ(*d.recoveredAt, 25.0);
    EXPECT_DOUBLE_EQ(*d.recoverySeconds(), 2.75);
    EXPECT_DOUBLE_EQ(*watch.meanRecoverySeconds(), 2.75);
    // Told once only.
    EXPECT_TRUE(watch.sample(26, 0.8, 0.5).empty());
}

TEST(RecoveryWatch, NothingRecoversBeforeItsEndOrWithoutOne) {
    RecoveryWatch watch;
    feed(watch, 0, 10, 0.5, 0.5);
    watch.started(Cause::Gust, 0, -1, 10.5);
    // Unchanged through the gust, yet it counts only from its end.
    feed(watch, 11, 14, 0.5, 0.5);
    EXPECT_FALSE(watch.disturbances()[0].recoveredAt);
    watch.ended(Cause::Gust, 0, 14.0);
    EXPECT_EQ(watch.sample(15, 0.5, 0.5), std::vector<std::size_t>{0});
    EXPECT_DOUBLE_EQ(*watch.disturbances()[0].recoverySeconds(), 1.0);

    // A disturbance never ended, and one never come back from, have no recovery time.
    watch.started(Cause::Attack, 0, 3, 15.5);
    watch.started(Cause::Attack, 1, 4, 15.5);
    watch.ended(Cause::Attack, 1, 16.0);
    feed(watch, 16, 30, 0.1, 0.1);
    EXPECT_FALSE(watch.disturbances()[1].recoveredAt);
    EXPECT_FALSE(watch.disturbances()[2].recoveredAt);
    EXPECT_FALSE(watch.disturbances()[2].recoverySeconds());
    EXPECT_DOUBLE_EQ(*watch.meanRecoverySeconds(), 1.0);
}

TEST(RecoveryWatch, EachEndMeetsItsOwnSourcesLatestStart) {
    RecoveryWatch watch;
    feed(watch, 0, 5, 1.0, 1.0);
    watch.started(Cause::Attack, 0, 1, 5.5);
    watch.started(Cause::Attack, 1, 2, 5.6);
    watch.started(Cause::Gust, 0, -1, 5.7);  // a gust numbered as a predator is another source
    watch.ended(Cause::Attack, 1, 6.0);
    watch.ended(Cause::Attack, 2, 6.0);  // no such attack: nothing
    EXPECT_EQ(watch.sample(6, 1.0, 1.0), std::vector<std::size_t>{1});
    watch.ended(Cause::Gust, 0, 7.5);
    watch.ended(Cause::Attack, 0, 7.5);
    EXPECT_EQ(watch.sample(8, 1.0, 1.0), (std::vector<std::size_t>{0, 2}));
    EXPECT_DOUBLE_EQ(*watch.meanRecoverySeconds(), (0.0 + 0.5 + 0.5) / 3.0);
}

TEST(RecoveryWatch, NoSampleBeforeTheStartNoBaselineNoRecovery) {
    RecoveryWatch watch;
    watch.started(Cause::Gust, 0, -1, 0.0);
    watch.ended(Cause::Gust, 0, 1.0);
    feed(watch, 0, 5, 0.5, 0.5);
    EXPECT_FALSE(watch.disturbances()[0].baseline);
    EXPECT_FALSE(watch.disturbances()[0].recoveredAt);
    EXPECT_FALSE(watch.meanRecoverySeconds());
    // A baseline of zero asks for zero exactly.
    RecoveryWatch still;
    feed(still, 0, 3, 0.0, 0.0);
    still.started(Cause::Gust, 0, -1, 3.5);
    still.ended(Cause::Gust, 0, 4.0);
    EXPECT_TRUE(still.sample(4, 0.01, 0.0).empty());
    EXPECT_EQ(still.sample(5, 0.0, 0.0), std::vector<std::size_t>{0});
}

}  // namespace
}  // namespace volarium
