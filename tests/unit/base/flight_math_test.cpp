#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "base/flight_math.h"

namespace volarium {
namespace {

struct VelocityCase {
    float speed, h, v;
    Point3 expected;
};

TEST(FlightMath, VelocityOfPointsAlongHeadings) {
    const VelocityCase cases[] = {
        {200, 90, 0, {200, 0, 0}},   // east is +x
        {200, 0, 0, {0, 0, -200}},   // north is -z
        {100, 0, 90, {0, 100, 0}},   // straight up
        {200, 180, 0, {0, 0, 200}},  // south is +z
        {200, -90, 30, {-173.2f, 100, 0}},
    };
    for (const auto& c : cases) {
        const Point3 v = velocityOf(c.speed, c.h, c.v);
        EXPECT_NEAR(v.x, c.expected.x, 0.05) << c.h << "," << c.v;
        EXPECT_NEAR(v.y, c.expected.y, 0.05) << c.h << "," << c.v;
        EXPECT_NEAR(v.z, c.expected.z, 0.05) << c.h << "," << c.v;
    }
}

struct HeadingCase {
    Point3 vector;
    float length;
    float h, v;
};

TEST(FlightMath, HeadingOfFollowsTheCompass) {
    const HeadingCase cases[] = {
        {{1, 0, -1}, std::sqrt(2.0f), 45, 0},
        {{1, 0, 1}, std::sqrt(2.0f), 135, 0},
        {{-1, 0, 1}, std::sqrt(2.0f), -135, 0},
        {{-1, 0, -1}, std::sqrt(2.0f), -45, 0},
        {{0, 0, 0}, 0, 0, 0},   // nothing to point at
        {{1, 0, 0}, 1, 90, 0},  // z treated as +0.0001: just short of east
        {{0, 1, -1}, std::sqrt(2.0f), 0, 45},
        {{0, -5, 0}, 5, 0, -90},
        // The quadrant correction needs x non-zero: a vector with x exactly 0 keeps atan's 0,
        // even pointing south. The rules keep this convention; see the (0, 0, 0) row.
        {{0, 0, 1}, 1, 0, 0},
    };
    for (const auto& c : cases) {
        const Headings got = headingOf(c.vector, c.length);
        EXPECT_NEAR(got.h, c.h, 0.01) << c.vector.x << "," << c.vector.y << "," << c.vector.z;
        EXPECT_NEAR(got.v, c.v, 0.01) << c.vector.x << "," << c.vector.y << "," << c.vector.z;
    }
}

TEST(FlightMath, HeadingOfNeverReturnsNaNWhenTheClimbRatioPassesOne) {
    // A length rounded just below |y|, or a stale one, would make asin(y / length) NaN.
    for (const float length : {0.99999f, 0.5f, 0.0f, 1e-9f}) {
        const Headings up = headingOf({0, 1, 0}, length);
        const Headings down = headingOf({0, -1, 0}, length);
        EXPECT_FALSE(std::isnan(up.v));
        EXPECT_FALSE(std::isnan(down.v));
        EXPECT_NEAR(up.v, 90.0, 0.001);
        EXPECT_NEAR(down.v, -90.0, 0.001);
    }
}

TEST(FlightMath, HorizontalOffsetLiesOnTheHeading) {
    const Point3 east = horizontalOffset(100, 90);
    EXPECT_NEAR(east.x, 100, 1e-3);
    EXPECT_NEAR(east.z, 0, 1e-3);
    const Point3 northWest = horizontalOffset(100, -45);
    EXPECT_NEAR(northWest.x, -70.71, 0.01);
    EXPECT_FLOAT_EQ(northWest.y, 0);
    EXPECT_NEAR(northWest.z, -70.71, 0.01);
}

struct WrapAnglesCase {
    float h, v, wantH, wantV;
};

TEST(FlightMath, WrapAnglesTable) {
    const WrapAnglesCase cases[] = {
        {190, 0, -170, 0}, {-540, 0, -180, 0},  // -180 stays -180
        {180, 0, 180, 0},  {-180, 0, -180, 0}, {725, 0, 5, 0},
        {0, 100, 0, 10},   {0, -200, 0, -20},  // vertical wraps by 90, not 180
        {0, -135, 0, -45}, {0, 90, 0, 90},
    };
    for (const auto& c : cases) {
        float h = c.h, v = c.v;
        wrapAngles(h, v);
        EXPECT_FLOAT_EQ(h, c.wantH) << c.h;
        EXPECT_FLOAT_EQ(v, c.wantV) << c.v;
    }
}

// What the rules used to do, one period at a time: the results must stay the same bit for bit,
// zero's sign included, or seeded runs would change.
float stepDownByLoop(float angle, float high, float period) {
    while (angle > high) {
        angle -= period;
    }
    return angle;
}

float stepUpByLoop(float angle, float low, float period) {
    while (angle < low) {
        angle += period;
    }
    return angle;
}

/// Angles a flyer meets: quarter degrees over a dozen turns, their neighbours one spacing away,
/// whole turns, and random values up to where steps of one period are still exact.
std::vector<float> anglesToCompare() {
    std::vector<float> angles{0.0f, -0.0f};
    for (int i = -20000; i <= 20000; ++i) {
        const float a = static_cast<float>(i) * 0.25f;
        angles.insert(angles.end(), {a, std::nextafter(a, -1e9f), std::nextafter(a, 1e9f)});
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> near(-1e5f, 1e5f), far(-1.6e7f, 1.6e7f);
    for (int i = 0; i < 100000; ++i) {
        angles.push_back(near(random));
    }
    for (int i = 0; i < 200; ++i) {
        angles.push_back(far(random));
    }
    return angles;
}

TEST(FlightMath, AngleStepsGiveWhatRepeatedStepsGaveBitForBit) {
    struct Range {
        float limit, period;
    };
    const Range ranges[] = {{180.0f, 360.0f}, {90.0f, 90.0f}};
    for (const float a : anglesToCompare()) {
        for (const auto& [limit, period] : ranges) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(stepDownTo(a, limit, period)),
                      std::bit_cast<std::uint32_t>(stepDownByLoop(a, limit, period)))
                << a << " down to " << limit;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(stepUpTo(a, -limit, period)),
                      std::bit_cast<std::uint32_t>(stepUpByLoop(a, -limit, period)))
                << a << " up to " << -limit;
        }
        float h = a, v = a;
        wrapAngles(h, v);
        const float loopH = stepUpByLoop(stepDownByLoop(a, 180, 360), -180, 360);
        const float loopV = stepUpByLoop(stepDownByLoop(a, 90, 90), -90, 90);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(h), std::bit_cast<std::uint32_t>(loopH)) << a;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(loopV)) << a;
    }
}

TEST(FlightMath, AngleStepsTakeOneStepForAnyValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // Steps of one period would take millions of turns for the first rows and never end for
    // the rest; non-finite values become 0.
    const float cases[][3] = {
        // angle, stepDownTo(angle, 180, 360), stepUpTo(angle, -180, 360)
        {2147483647.0f, 128, 2147483647.0f},  // the float nearest is 2^31
        {-2147483647.0f, -2147483647.0f, -128},
        {1e30f, 120, 1e30f},
        {-1e30f, -1e30f, -120},
        {big, 0, big},  // a whole number of turns
        {-big, -big, 0},
        {inf, 0, inf},
        {-inf, -inf, 0},
        {nan, 0, 0},
        {tiny, tiny, tiny},
        {-720, -720, 0},
    };
    for (const auto& [angle, down, up] : cases) {
        SCOPED_TRACE(angle);
        EXPECT_EQ(stepDownTo(angle, 180, 360), down);
        EXPECT_EQ(stepUpTo(angle, -180, 360), up);
        float h = angle, v = angle;
        wrapAngles(h, v);
        EXPECT_TRUE(h >= -180 && h <= 180) << h;
        EXPECT_TRUE(v >= -90 && v <= 90) << v;
    }
}

TEST(FlightMath, WrapAnglesEndsForValuesThatStepsCannotMove) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float cases[][2] = {{inf, -inf}, {nan, nan}, {1e30f, -1e30f}, {3e9f, 7e8f}};
    for (auto& c : cases) {
        wrapAngles(c[0], c[1]);
        EXPECT_TRUE(c[0] >= -180 && c[0] <= 180) << c[0];
        EXPECT_TRUE(c[1] >= -90 && c[1] <= 90) << c[1];
    }
}

struct WrapWorldCase {
    Point3 in;
    bool wrapVertically;
    Point3 want;
};

TEST(FlightMath, WrapToWorldBringsEveryPositionIntoTheWorld) {
    const float inf = std::numeric_limits<float>::infinity();
    const WrapWorldCase cases[] = {
        {{1250, 0, 0}, true, {-1150, 0, 0}},
        {{3700, 0, 0}, true, {-1100, 0, 0}},  // more than a period out, as a long step goes
        {{-3700, 0, 0}, true, {1100, 0, 0}},
        {{1e6f, 1000, -1e6f}, true, {-800, -200, 800}},
        {{std::nanf(""), inf, -inf}, true, {0, 0, 0}},
        {{-1250, 0, 0}, true, {1150, 0, 0}},
        {{1200, 300, -1200}, true, {1200, 300, -1200}},  // the edges belong inside
        {{0, 450, 0}, true, {0, -150, 0}},
        {{0, 450, 0}, false, {0, 450, 0}},  // a built landscape stops the vertical wrap
        {{0, -301, 0}, true, {0, 299, 0}},
        {{0, 0, -1300}, true, {0, 0, 1100}},
    };
    for (const auto& c : cases) {
        Point3 p = c.in;
        wrapToWorld(p, c.wrapVertically);
        EXPECT_EQ(p, c.want) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
    // The ends of a configuration file's range.
    for (const float v : {2147483647.0f, -2147483648.0f}) {
        Point3 p{v, v, v};
        wrapToWorld(p, true);
        EXPECT_LE(std::fabs(p.x), kWorldHalfWidth);
        EXPECT_LE(std::fabs(p.y), kWorldHalfHeight);
        EXPECT_LE(std::fabs(p.z), kWorldHalfWidth);
    }
}

// Whatever the cone tells must be what the bearing says: checked on random vectors, on vectors
// placed right at the cone's edges, and on those headingOf treats apart.
TEST(FlightMath, HorizontalConeTellsWhatTheBearingSays) {
    std::mt19937 rng(31);
    std::uniform_real_distribution<float> heading(-180.0f, 180.0f);
    std::uniform_real_distribution<float> coordinate(-400.0f, 400.0f);
    long long told = 0, asked = 0;
    for (const float angle : {0.0f, 30.0f, 89.9f, 90.0f, 135.0f, 179.99f, 180.0f}) {
        for (int k = 0; k < 4000; ++k) {
            const float h = k % 50 == 0 ? 180.0f : heading(rng);
            const HorizontalCone cone(h, angle);
            Point3 v{coordinate(rng), coordinate(rng), coordinate(rng)};
            switch (k % 4) {
                case 1: {  // at an edge, nudged a hair either way
                    const float side = (k % 8 == 1 ? 1.0f : -1.0f) * angle;
                    v = horizontalOffset(100.0f, h + side + (k % 3 - 1) * 0.0005f);
                    break;
                }
                case 2:
                    v.x = k % 16 == 2 ? 0.0f : v.x;  // straight ahead or behind
                    v.z = k % 16 == 6 ? 0.00005f : v.z;
                    break;
                default:
                    break;
            }
            const Headings bearing = headingOf(v, v.length());
            float dH = bearing.h - h, dV = 0.0f;
            wrapAngles(dH, dV);
            const bool inside = -angle <= dH && dH <= angle;
            const HorizontalCone::Answer answer = cone.classify(v);
            if (answer != HorizontalCone::Answer::Unknown) {
                ASSERT_EQ(answer == HorizontalCone::Answer::Inside, inside)
                    << h << " " << angle << " " << v.x << "," << v.z;
            }
            if (k % 4 == 0 || k % 4 == 3) {
                ++asked;
                told += answer != HorizontalCone::Answer::Unknown;
            }
        }
    }
    EXPECT_GT(told, asked * 9 / 10);  // it must save the bearing for most vectors
    // Out of its range it tells nothing.
    EXPECT_EQ(HorizontalCone(181.0f, 90.0f).classify({1, 0, -1}), HorizontalCone::Answer::Unknown);
    EXPECT_EQ(
        HorizontalCone(0.0f, 90.0f).classify({std::numeric_limits<float>::quiet_NaN(), 0, -1}),
        HorizontalCone::Answer::Unknown);
}

TEST(Point3, VectorOperations) {
    Point3 p{3, 4, 12};
    EXPECT_FLOAT_EQ(p.length(), 13);
    EXPECT_FLOAT_EQ(p.distanceTo(3, 4, 0), 12);
    EXPECT_EQ(p.difference(1, 1, 1), Point3(2, 3, 11));
    p.normalise();
    EXPECT_NEAR(p.length(), 1.0, 1e-6);
    Point3 zero;
    zero.normalise();  // left unchanged, no division by zero
    EXPECT_EQ(zero, Point3());
    Point3 c;
    c.cross({1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(c, Point3(0, 0, 1));
}

}  // namespace
}  // namespace volarium
