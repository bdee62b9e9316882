// The height generators and the coastline's waves.

#include <cmath>

#include "landscape_fixture.h"

namespace volarium {
namespace {

using test::LandscapeFixture;

// Checks which of the landscape's 144 heights the generators and the sea steps change and which
// they must leave alone. Heights lie row by row, twelve to a row, so index 36 opens row 3 and
// index 48 opens row 4. Several tests plant a value such as 0.37, which no random height can be
// because those are whole numbers, and then see where it survives. The sea moves by count of
// seaStep calls, so the number of calls made so far decides whether the next one moves it.
class LandscapeHeights : public LandscapeFixture {
protected:
    void fillRows(int from, int to, double value) {
        for (int r = from; r <= to; ++r) {
            for (int c = 0; c < 12; ++c) {
                land.setHeight(r, c, value);
            }
        }
    }
    bool rowsAre(int from, int to, double value) const {
        for (int r = from; r <= to; ++r) {
            for (int c = 0; c < 12; ++c) {
                if (std::abs(land.height(r, c) - value) > 1e-12) {
                    return false;
                }
            }
        }
        return true;
    }
    bool allWholeZeroToFive() const {
        for (double h : land.heights()) {
            if (h < 0 || h > 5 || h != std::floor(h)) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(LandscapeHeights, StartsWithLandRowsAndAStillSeaAndRepeatsPerSeed) {
    EXPECT_TRUE(allWholeZeroToFive());
    EXPECT_FALSE(rowsAre(0, 2, 0.0));
    EXPECT_TRUE(rowsAre(3, 11, 0.0));
    Random other;
    Landscape again(other, clock, 7);
    EXPECT_EQ(again.heights(), land.heights());
}

TEST_F(LandscapeHeights, RandomizeKeepsTheSeaOnlyUnderAnAnimatedCoastline) {
    fillRows(3, 11, 0.37);
    land.randomizeHeightmap();
    EXPECT_TRUE(rowsAre(3, 3, 0.0));
    EXPECT_TRUE(rowsAre(4, 11, 0.37));

    // The unary plus turns each lambda into a plain function pointer; left as lambdas they would
    // have two types, and the braced list needs one.
    for (auto change : {+[](Landscape& l) { l.selectStyle(TerrainStyle::Green); },
                        +[](Landscape& l) { l.toggleAnimateSea(); }}) {
        Landscape fresh(random, clock, 11);
        change(fresh);
        // A new sea is all zeros, which would pass the whole-number check even if left alone; 0.37
        // would not.
        fresh.setHeight(8, 8, 0.37);
        fresh.randomizeHeightmap();
        for (double h : fresh.heights()) {
            ASSERT_TRUE(h >= 0 && h <= 5 && h == std::floor(h));
        }
    }
}

TEST_F(LandscapeHeights, FlattenZeroesEverythingSeaIncluded) {
    fillRows(4, 11, -1.5);
    land.flattenHeightmap();
    EXPECT_TRUE(rowsAre(0, 11, 0.0));
}

TEST_F(LandscapeHeights, SeaMovesOnEveryNinthStepAndOnlyRowsFourToEleven) {
    const HeightGrid start = land.heights();
    fillRows(3, 3, 0.7);
    land.seaStep();
    EXPECT_EQ(land.seaStepCounter(), 1);
    EXPECT_TRUE(rowsAre(3, 3, 0.0));
    for (std::size_t i = 0; i < 36; ++i) {
        ASSERT_EQ(land.heights()[i], start[i]);  // the land stays
    }
    int moved = 0;
    for (std::size_t i = 48; i < 144; ++i) {
        const double step = land.heights()[i] - start[i];
        ASSERT_LE(std::abs(step), 0.5 + 1e-12);
        EXPECT_NEAR(step * 10000, std::round(step * 10000), 1e-6);  // units of 0.0001
        moved += step != 0.0;
    }
    EXPECT_GT(moved, 90);

    const HeightGrid afterFirst = land.heights();
    // The sea moves when the counter is 0 on entry. The first call left it at 1, so these eight
    // bring it round to 0 without a move.
    for (int i = 0; i < 8; ++i) {
        land.seaStep();
    }
    EXPECT_EQ(land.seaStepCounter(), 0);
    EXPECT_EQ(land.heights(), afterFirst);
    land.seaStep();
    EXPECT_NE(land.heights(), afterFirst);
}

TEST_F(LandscapeHeights, SeaStaysWithinItsBandAndHoldsWhileStopped) {
    // Both fills start 0.05 from a limit, so one move of up to 0.5 could cross it if nothing held
    // the height back.
    fillRows(4, 7, 0.95);
    fillRows(8, 11, -1.95);
    for (int i = 0; i < 9 * 40; ++i) {
        land.seaStep();
    }
    for (std::size_t i = 48; i < 144; ++i) {
        ASSERT_GE(land.heights()[i], -2.0);
        ASSERT_LE(land.heights()[i], 1.0);
    }

    clock.toggleRunning();
    ASSERT_TRUE(clock.stopped());
    const HeightGrid held = land.heights();
    // The 360 calls above left the counter at 0, so moves fall due on calls 1, 10 and 19 here, and
    // the stopped clock holds back all three.
    for (int i = 0; i < 20; ++i) {
        land.seaStep();
    }
    EXPECT_EQ(land.heights(), held);
    EXPECT_EQ(land.seaStepCounter(), 20 % 9);  // the counter runs on

    clock.toggleRunning();
    while (land.seaStepCounter() != 0) {
        land.seaStep();
    }
    land.seaStep();
    EXPECT_NE(land.heights(), held);
}

}  // namespace
}  // namespace volarium
