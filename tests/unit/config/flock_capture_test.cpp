// Taking records from the flock and putting them back, alone and through a file.

#include "config/flock_capture.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "config/config_file.h"
#include "config/load_configuration.h"
#include "support/flock_fixture.h"
#include "unit/config/temp_folder.h"

namespace volarium {
namespace {

using test::FlockFixture;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class ConfigFlock : public FlockFixture {
protected:
    /// A flock of `n` with fractional, distinct values in every field.
    void placeFlock(int n) {
        for (int i = 0; i < n; ++i) {
            const float v = static_cast<float>(i);
            // The arguments after the position are speed, horizontal heading and vertical heading,
            // and setRequested also takes speed first, whereas a record puts the headings before
            // the speeds.
            Flyer& f = place(10.7f * v - 50.5f, -3.3f * v, 100.9f - v, 150.5f + v, 2.5f * v - 90.2f,
                             -v - 0.9f);
            f.setRequested(160.8f + v, 170.1f - v, 0.6f - v);
        }
    }

    // Cuts the values without calling captureFlock, so that capture and apply are checked against
    // something independent. It does not clamp: a value outside the int32 range must not be
    // passed, as that cast is undefined.
    static FlyerRecord recordOf(const Flyer& f) {
        const auto w = [](float v) { return static_cast<std::int32_t>(std::trunc(v)); };
        const Point3& p = f.position();
        const Flyer::Motion m = f.motion(), r = f.requested();
        return {w(p.x),        w(p.y),        w(p.z),     w(m.hHeading), w(m.vHeading),
                w(r.hHeading), w(r.vHeading), w(m.speed), w(r.speed)};
    }

    /// A record per flyer that differs from anything placeFlock makes.
    static FlockConfiguration recordsFrom(int first, int n) {
        std::vector<FlyerRecord> records;
        for (int i = first; i < first + n; ++i) {
            // The current headings matter to callers that compare exactly, since applying wraps
            // them. Starting at 100, the first record has headings -10 and 55, both in range;
            // starting at 500 it has -410 and 455, which would come back changed.
            records.push_back({i, -i, 2 * i, 90 - i, i - 45, -i, i, 1000 + i, 2000 + i});
        }
        return FlockConfiguration(std::move(records));
    }
};

// The values tell cutting from its alternatives: -12.9 gives -12 where rounding down gives -13,
// and 199.99 gives 199 where rounding to nearest gives 200.
TEST_F(ConfigFlock, CaptureTakesEveryFieldCutTowardZero) {
    Flyer& f = place(-12.9f, 0.7f, -0.7f, 199.99f, -45.5f, 3.2f);
    f.setRequested(212.4f, 10.9f, -0.1f);
    const FlockConfiguration c = captureFlock(doc);
    ASSERT_EQ(c.count, 1);
    ASSERT_EQ(c.records.size(), 1u);
    EXPECT_EQ(c.records[0], (FlyerRecord{-12, 0, 0, -45, 3, 10, 0, 199, 212}));
}

TEST_F(ConfigFlock, CaptureHoldsValuesBeyondTheRangeAtItsEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    // A float cannot hold kMax: it rounds up to 2^31, which no longer fits an int32. The largest
    // float below that is 2147483520, 128 less, and it must pass through unclamped. NaN has no
    // nearest end and becomes 0.
    const std::pair<float, std::int32_t> cases[] = {
        {3e9f, kMax}, {-3e9f, kMin}, {2147483520.0f, 2147483520},
        {inf, kMax},  {-inf, kMin},  {std::nanf(""), 0},
    };
    for (const auto& [value, whole] : cases) {
        place(value, 0, 0);
    }
    const FlockConfiguration c = captureFlock(doc);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(c.records[i].x, cases[i].second) << cases[i].first;
    }
}

TEST_F(ConfigFlock, FewerRecordsCutTheFlockTheRestAreUntouched) {
    placeFlock(20);
    // Taken before the configuration is applied. Flyer 5 is the first one past the five records,
    // so it shows whether applying writes too far.
    const FlyerRecord untouched = recordOf(doc.flyer(5));
    applyConfiguration(recordsFrom(100, 5), doc);
    EXPECT_EQ(doc.targetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(recordOf(doc.flyer(i)), recordsFrom(100, 5).records[std::size_t(i)]) << i;
    }
    EXPECT_EQ(recordOf(doc.flyer(5)), untouched);
}

TEST_F(ConfigFlock, MoreRecordsThanFlyersFillAllAndKeepTheTarget) {
    placeFlock(20);
    doc.setTargetCount(20);
    // The first 20 records are used and the last 10 dropped; the target becomes the number of
    // flyers filled, not 30.
    applyConfiguration(recordsFrom(7, 30), doc);
    EXPECT_EQ(doc.targetCount(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(recordOf(doc.flyer(i)), recordsFrom(7, 30).records[std::size_t(i)]) << i;
    }
}

TEST_F(ConfigFlock, ACountBeyondItsRecordsNeverSetsTheTarget) {
    placeFlock(3);
    doc.setTargetCount(3);
    // The count is a field of its own and can disagree with the records. Two records with a count
    // of -4 give a target of 0, and with a count of 250 a target of 2.
    FlockConfiguration odd = recordsFrom(1, 2);
    odd.count = -4;
    applyConfiguration(odd, doc);
    EXPECT_EQ(doc.targetCount(), 0);  // taken as no records at all
    odd.count = 250;
    // The previous call left the target at 0, so it is set again to a value that differs from the
    // expected 2.
    doc.setTargetCount(3);
    applyConfiguration(odd, doc);
    EXPECT_EQ(doc.targetCount(), 2);
}

TEST_F(ConfigFlock, SaveAndLoadRestoreWholeParts) {
    test::TempFolder folder;
    placeFlock(20);
    std::vector<FlyerRecord> before;
    for (int i = 0; i < 20; ++i) {
        before.push_back(recordOf(doc.flyer(i)));
    }
    const auto path = folder / "flock.ini";
    ASSERT_TRUE(writeConfiguration(captureFlock(doc), path).ok);
    // Overwrites the whole flock first; otherwise the comparison with the cut values would pass
    // even if loading did nothing.
    applyConfiguration(recordsFrom(500, 20), doc);

    const FileResult loaded = loadConfiguration(path, doc);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(doc.targetCount(), 20);
    for (int i = 0; i < 20; ++i) {
        const Flyer& f = doc.flyer(i);
        EXPECT_EQ(recordOf(f), before[std::size_t(i)]) << i;
        // The fractions are lost in the file: flyer 0 starts at x -50.5 and comes back at -50.
        EXPECT_EQ(f.position().x, std::trunc(f.position().x));  // whole numbers now
    }
}

TEST_F(ConfigFlock, CurrentHeadingsComeIntoRangeAsTheFlyersKeepThem) {
    // No flyer holds a current heading beyond a half turn or a climb beyond a quarter turn: they
    // are wrapped like every step wraps them. The rest stands as the file gives it.
    struct Case {
        std::int32_t h, v;
        float wantH, wantV;
    };
    // For the second case, -9999 plus 111 steps of 90 is -9. The last two cases fix the ends of
    // both ranges as inclusive: -180 and 180 stay distinct, as do -90 and 90.
    const Case cases[] = {
        {kMax, 0, 128, 0},                           // 2^31 as a float, less 5965232 turns
        {kMin, -9999, -128, -9}, {725, 100, 5, 10},  // the vertical wrap steps by 90
        {-180, 90, -180, 90},    {180, -90, 180, -90},
    };
    std::vector<FlyerRecord> records;
    for (const auto& c : cases) {
        place(0, 0, 0);
        // As a float kMax becomes 2^31, so it returns as kMax only because capture clamps it. The
        // requested headings hold such values too and are not wrapped.
        records.push_back({kMax, kMin, 77022, c.h, c.v, kMax, kMin, kMax, kMin});
    }
    applyConfiguration(FlockConfiguration(records), doc);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Flyer& f = doc.flyer(static_cast<int>(i));
        EXPECT_EQ(f.motion().hHeading, cases[i].wantH) << i;
        EXPECT_EQ(f.motion().vHeading, cases[i].wantV) << i;
        const FlyerRecord back = captureFlock(doc).records[i];
        // The two current headings are compared with themselves, having been checked above, so
        // this tests the other seven fields.
        EXPECT_EQ(back, (FlyerRecord{kMax, kMin, 77022, back.hHeading, back.vHeading, kMax, kMin,
                                     kMax, kMin}));
    }
}

TEST_F(ConfigFlock, EverythingAFlyerCanHoldLoadsBackUnchanged) {
    test::TempFolder folder;
    // Fast flyers on long steps leave the world box (the wrap corrects once a step), overshoot
    // their requested speed, and the rules request headings beyond a half turn.
    const FlockConfiguration extremes({
        {77022, -9999, -77022, 180, 90, 450, 270, 10000, 10000},
        {-2400, 9999, 3600, -180, -90, -450, -270, -5000, 0},
        {1200, -300, -1200, 179, -89, 380, -180, 26207, 150},
    });
    // Loading fills flyers that are already there, so three are placed first to receive the three
    // records.
    for (int i = 0; i < 3; ++i) {
        place(0, 0, 0);
    }
    const auto path = folder / "extremes.ini";
    ASSERT_TRUE(writeConfiguration(extremes, path).ok);
    const FileResult loaded = loadConfiguration(path, doc);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(captureFlock(doc).records, extremes.records);
}

TEST_F(ConfigFlock, AHeadingOfBillionsOfDegreesFliesItsFirstFrameInRange) {
    // The 58-byte file a tester made: one flyer deep below the ground, 2147483647 degrees round.
    test::TempFolder folder;
    const auto path = folder / "heading.ini";
    test::writeBytes(path, ">0001<>+0<>+2147483647<>+0<>-9999<>+0<>+0<>+0<>+200<>+200<");
    test::FlatGround ground;
    doc.setGround(&ground);
    place(5, 5, 5);
    const FileResult loaded = loadConfiguration(path, doc);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    // The heading is already wrapped to 128 by the load, before any frame has run.
    EXPECT_EQ(captureFlock(doc).records[0], (FlyerRecord{0, -9999, 0, 128, 0, 0, 0, 200, 200}));

    ticks.advanceSeconds(0.1);
    Flyer& f = doc.flyer(0);
    doc.advanceFrame();
    EXPECT_FLOAT_EQ(f.requested().vHeading, 60);  // boxed in by the ground: it climbs
    EXPECT_GT(f.position().y, -9999);
    const Flyer::Motion m = f.motion();
    // Both ends are allowed, and a NaN heading would fail too, because its comparisons are false.
    EXPECT_TRUE(m.hHeading >= -180 && m.hHeading <= 180) << m.hHeading;
    EXPECT_TRUE(m.vHeading >= -90 && m.vHeading <= 90) << m.vHeading;
}

TEST_F(ConfigFlock, ABadFileChangesNothing) {
    test::TempFolder folder;
    placeFlock(4);
    doc.setTargetCount(4);
    const FlockConfiguration before = captureFlock(doc);
    const auto path = folder / "short.ini";
    // The three fields are valid X pos, H Heading and req H Heading values, so the fault appears
    // only after some data has been read. None of it may reach the first flyer.
    test::writeBytes(path, "Number of Flyers >0002<\n>+0001< >+0002< >+0003<");
    const FileResult loaded = loadConfiguration(path, doc);
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.error, path.string() +
                                ": the file ends after 0 of 2 flyers, before flyer 1, "
                                "Y pos");
    EXPECT_EQ(doc.targetCount(), 4);
    EXPECT_EQ(captureFlock(doc).records, before.records);
}

}  // namespace
}  // namespace volarium
