// The view's matrices and the flyers' model matrices, held to literal values and identities so
// that they stay pinned without the fixed-function stack they were first checked against.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "camera/camera.h"
#include "gfx/camera_transform.h"
#include "gfx/flyer_transform.h"
#include "gfx/mat4.h"
#include "gfx/view_projection.h"
#include "sim/frame_record.h"

namespace volarium {
namespace {

// Absolute for values up to 1, relative beyond that: the comparisons below multiply it by the
// expected size.
constexpr float kTolerance = 1e-5f;

::testing::AssertionResult near(const Point3& actual, const Point3& expected,
                                float tolerance = kTolerance) {
    // An expected point 1000 from the origin may be 0.01 off, while one at the origin may be
    // 0.00001 off. The floor of 1 keeps the allowance from shrinking to nothing near zero.
    const float scale = std::max(1.0f, expected.length());
    if (actual.distanceTo(expected) <= tolerance * scale) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult near(const Mat4& actual, const Mat4& expected,
                                float tolerance = kTolerance) {
    // Gathers every differing element before failing, so that one message shows the pattern. Index
    // i stands for row i % 4 of column i / 4.
    std::ostringstream out;
    for (int i = 0; i < 16; ++i) {
        const float a = actual.m[static_cast<std::size_t>(i)];
        const float e = expected.m[static_cast<std::size_t>(i)];
        // Each element is measured against its own size, so a large translation does not loosen
        // the check on the small terms of the turn.
        if (std::fabs(a - e) > tolerance * std::max(1.0f, std::fabs(e))) {
            out << " [" << i << "] " << a << " vs " << e;
        }
    }
    if (out.str().empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << out.str();
}

TEST(Mat4, TransformsPointsAndDirectionsColumnMajorAsOpenGL) {
    // Rows (1 2 3 10), (4 5 6 20), (7 8 9 30), (0 0 0 1), stored column by column.
    const Mat4 m{{1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 10, 20, 30, 1}};
    // The arguments are row, then column: at(0, 3) is element 12 of the array, and at(2, 1) is
    // element 1 * 4 + 2 = 6, which holds 8.
    EXPECT_EQ(m.at(0, 3), 10.0f);
    EXPECT_EQ(m.at(2, 1), 8.0f);
    // The first row gives 1 - 2 + 6 + 10 = 15. A direction leaves out the last column, so the same
    // row gives 5.
    EXPECT_TRUE(near(m.transformPoint({1, -1, 2}), {15, 31, 47}));
    EXPECT_TRUE(near(m.transformDirection({1, -1, 2}), {5, 11, 17}));
    // Compared exactly: multiplying by ones and zeros rounds nothing here.
    EXPECT_EQ(Mat4::identity() * m, m);
    EXPECT_EQ(m * Mat4::identity(), m);
}

TEST(Mat4, AProductAppliesTheRightHandSideFirst) {
    // Scaled, then turned a quarter about z, then moved: as the stack multiplies on the right.
    const Mat4 m = translation({10, 0, 0}) * rotation(90.0f, {0, 0, 1}) * scaling({2, 3, 4});
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (10, 2, 0). In the next
    // check (0, 1, 0) becomes (0, 3, 0), then (-3, 0, 0), then (7, 0, 0). Any other order of the
    // three would land elsewhere.
    EXPECT_TRUE(near(m.transformPoint({1, 0, 0}), {10, 2, 0}));
    EXPECT_TRUE(near(m.transformPoint({0, 1, 0}), {7, 0, 0}));
    EXPECT_TRUE(near(m.transformPoint({0, 0, 1}), {10, 0, 4}));
    EXPECT_TRUE(near(m.transformDirection({1, 0, 0}), {0, 2, 0}));
}

TEST(Mat4, RotationsTurnCounterClockwiseAboutTheirAxis) {
    struct Case {
        const char* what;
        float degrees;
        Point3 axis;
        Point3 from;
        Point3 to;
    };
    // The sine and cosine of 45 degrees.
    const float h = std::sqrt(0.5f);
    // The cases fix the sense of the turn about each axis, then its edges. A negative angle about
    // a negative axis cancels out, a third of a turn about the diagonal carries x to y and y to z,
    // 450 degrees equals 90, and the axis need not be of unit length. A zero axis cannot be
    // normalised, so it must give no turn.
    const Case cases[] = {
        {"x to y about z", 90.0f, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"y to z about x", 90.0f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"z to x about y", 90.0f, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"backwards about -z", -90.0f, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        {"an eighth about z", 45.0f, {0, 0, 1}, {1, 0, 0}, {h, h, 0}},
        {"a third about the diagonal", 120.0f, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"about an axis of any length", 120.0f, {5, 5, 5}, {0, 1, 0}, {0, 0, 1}},
        {"the axis itself stays", 73.0f, {0.3f, -2, 5}, {0.3f, -2, 5}, {0.3f, -2, 5}},
        {"a half turn", 180.0f, {0, 1, 0}, {1, 2, 3}, {-1, 2, -3}},
        {"a whole turn and a quarter", 450.0f, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"no axis: no turn", 60.0f, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(rotation(c.degrees, c.axis).transformPoint(c.from), c.to)) << c.what;
    }
}

TEST(Mat4, ThePerspectiveMapsTheDepthRangeAndTheFieldOfView) {
    // 90 degrees vertically, twice as wide as high, depth 1 to 3.
    const Mat4 p = perspective(90.0, 2.0, 1.0, 3.0);
    // Half of 90 degrees has a cotangent of 1, which the aspect of 2 halves for x. The depth terms
    // are (3 + 1) / (1 - 3) = -2 and 2 * 3 * 1 / (1 - 3) = -3.
    EXPECT_TRUE(near(p, Mat4{{0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0}}));
    // The near plane goes to -1 and the far to +1 after the divide.
    const auto ndcDepth = [&p](float d) {
        // transformPoint does not divide by w, so the divide is done here. At distance 1 the depth
        // is (2 - 3) / 1 = -1, and at distance 3 it is (6 - 3) / 3 = 1.
        const Point3 c = p.transformPoint({0, 0, -d});
        return c.z / d;  // w is -z, the distance
    };
    EXPECT_NEAR(ndcDepth(1.0f), -1.0f, 1e-6f);
    EXPECT_NEAR(ndcDepth(3.0f), 1.0f, 1e-6f);
    // Where gluPerspective does nothing, so does this.
    EXPECT_EQ(perspective(45.0, 0.0, 1.0, 10.0), Mat4::identity());
    // A depth range of no length, like the zero aspect above and the zero angle below, would mean
    // dividing by zero.
    EXPECT_EQ(perspective(45.0, 1.0, 5.0, 5.0), Mat4::identity());
    EXPECT_EQ(perspective(0.0, 1.0, 1.0, 10.0), Mat4::identity());
}

TEST(Mat4, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ) {
    struct Case {
        Point3 eye;
        Point3 centre;
        Point3 up;
    };
    // The third case looks straight down, so its up is -z: an up along the line of sight would
    // leave no sideways direction to build from.
    const Case cases[] = {
        {{0, 0, 1000}, {0, 0, 0}, {0, 1, 0}},
        {{300, -200, 50}, {10, 20, -400}, {0, 1, 0}},
        {{0, 500, 0}, {0, 0, 0}, {0, 0, -1}},
        {{1, 2, 3}, {4, -5, 6}, {0.2f, 1, 0.1f}},  // up not square to the view
    };
    for (const Case& c : cases) {
        const Mat4 m = lookAt(c.eye, c.centre, c.up);
        EXPECT_TRUE(near(m.transformPoint(c.eye), {0, 0, 0}));
        // The centre lands on the -z axis at its true distance, so the view turns and moves but
        // does not scale.
        EXPECT_TRUE(near(m.transformPoint(c.centre), {0, 0, -c.eye.distanceTo(c.centre)}));
        // Up stays up on screen: no part of it to the side.
        const Point3 up = m.transformDirection(c.up);
        // The sideways axis is square to the given up, even when up leans along the view. Such a
        // lean shows in z, which is why y is only required to be positive.
        EXPECT_NEAR(up.x, 0.0f, 1e-6f);
        EXPECT_GT(up.y, 0.0f);
    }
}

TEST(Mat4, AnInverseUndoesItsMatrixAndASingularOneHasNone) {
    struct Case {
        const char* what;
        Mat4 matrix;
        Mat4 inverse;
    };
    // The expected inverses are built without invert. For the placed model the inverse steps stand
    // in reverse order: the move is undone first and the scale last.
    const Case cases[] = {
        {"the identity", Mat4::identity(), Mat4::identity()},
        {"a placed, turned and scaled model",
         translation({1, -2, 3}) * rotation(35.0f, {1, 2, 3}) * scaling({2, 0.5f, 4}),
         scaling({0.5f, 2, 0.25f}) * rotation(-35.0f, {1, 2, 3}) * translation({-1, 2, -3})},
        {"a view", lookAt({300, -200, 50}, {10, 20, -400}, {0, 1, 0}),
         // The view's turn is orthonormal: its inverse is its transpose, after the eye.
         [] {
             const Mat4 v = lookAt({300, -200, 50}, {10, 20, -400}, {0, 1, 0});
             Mat4 turn = Mat4::identity();
             for (int r = 0; r < 3; ++r) {
                 for (int c = 0; c < 3; ++c) {
                     // The element at row r, column c takes the view's row c, column r. Only the 3
                     // by 3 turn is transposed; the view's own translation is left out, since
                     // moving back to the eye replaces it.
                     turn.m[static_cast<std::size_t>(c * 4 + r)] = v.at(c, r);
                 }
             }
             return translation({300, -200, 50}) * turn;
         }()},
        // (1/a, 1, ...) undoing (a, 1, ...) and the depth's pair of rows: worked by hand for
        // perspective(90, 2, 1, 3), whose depth rows are (-2, -3) and (-1, 0).
        {"a perspective", perspective(90.0, 2.0, 1.0, 3.0),
         Mat4{{2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, -1.0f / 3.0f, 0, 0, -1, 2.0f / 3.0f}}},
    };
    for (const Case& c : cases) {
        Mat4 inverse;
        // Asserted, because the matrix is not worth comparing when no inverse was found.
        ASSERT_TRUE(invert(c.matrix, inverse)) << c.what;
        EXPECT_TRUE(near(inverse, c.inverse, 1e-4f)) << c.what;
        // Multiplying back checks the result independently of the expected value. The tolerance is
        // ten times the usual one, for the rounding that inversion adds.
        EXPECT_TRUE(near(c.matrix * inverse, Mat4::identity(), 1e-4f)) << c.what;
    }
    // A recognisable value, to show that a failed inversion leaves its output alone. Scaling y by
    // 0 flattens space, so no matrix can bring it back.
    Mat4 untouched = translation({7, 7, 7});
    EXPECT_FALSE(invert(scaling({1, 0, 1}), untouched));
    EXPECT_FALSE(invert(Mat4{}, untouched));
    EXPECT_EQ(untouched, translation({7, 7, 7}));
}

TEST(ViewMatrix, BringsWhatTheCameraLooksAtStraightAhead) {
    struct Case {
        const char* what;
        CameraView view;
        Point3 world;
        Point3 eye;  ///< where `world` lands in eye coordinates
    };
    // Fills a CameraView in one expression, so that the table stays readable. A null followed
    // leaves the view's own defaults for following in place.
    const auto view = [](float roll, float pitch, bool hasYaw, float yaw, Point3 eye,
                         const Point3* followed = nullptr) {
        CameraView v;
        v.roll = roll;
        v.pitch = pitch;
        v.hasYaw = hasYaw;
        v.yaw = yaw;
        v.eye = eye;
        if (followed != nullptr) {
            v.followed = true;
            v.followedAt = *followed;
        }
        return v;
    };
    const Point3 flyer{100, 0, 0};
    // The sine and cosine of 30 degrees, 0.5 and about 0.866: the point (0, 5, -8.66) lies 10 away
    // along a gaze raised by 30 degrees.
    const float s = std::sin(30.0f * std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(30.0f * std::numbers::pi_v<float> / 180.0f);
    // What lies ahead must come out on -z at its distance. With a yaw of 90 the eye at x = 5 sees
    // x = 15 at 10 ahead. When a flyer is followed the eye counts from it, so (0, 0, 50) puts the
    // camera 50 behind the flyer and the flyer lands at -50.
    const Case cases[] = {
        {"the starting camera", view(0, 0, false, 0, {0, 0, 20}), {0, 0, 0}, {0, 0, -20}},
        {"turned to +x", view(0, 0, true, 90, {5, 0, 0}), {15, 0, 0}, {0, 0, -10}},
        {"looking 30 degrees up",
         view(0, 30, false, 0, {0, 0, 0}),
         {0, 10 * s, -10 * c},
         {0, 0, -10}},
        {"rolled a quarter", view(90, 0, false, 0, {0, 0, 0}), {1, 0, -10}, {0, 1, -10}},
        {"following a flyer", view(0, 0, false, 0, {0, 0, 50}, &flyer), {100, 0, 0}, {0, 0, -50}},
    };
    for (const Case& k : cases) {
        EXPECT_TRUE(near(viewMatrix(k.view).transformPoint(k.world), k.eye)) << k.what;
    }
}

TEST(ViewProjection, IsTheViewsPerspectiveForTheViewportsShape) {
    // Half of a 45 degree field of view. The cotangent is about 2.414, and the 800 by 600 shape
    // makes it about 1.811 for x. The depth terms below are those of a near plane at 10 and a far
    // one at 5000: 5010 / 4990 and 2 * 5000 * 10 / 4990.
    const double cot = 1.0 / std::tan(22.5 * std::numbers::pi / 180.0);
    const Mat4 expected{{static_cast<float>(cot * 600.0 / 800.0), 0, 0, 0, 0,
                         static_cast<float>(cot), 0, 0, 0, 0, -5010.0f / 4990.0f, -1, 0, 0,
                         -100000.0f / 4990.0f, 0}};
    EXPECT_TRUE(near(viewProjection(800, 600), expected));
    // A height of zero is taken as one, so a flattened window does not divide by zero.
    EXPECT_EQ(viewProjection(640, 0), viewProjection(640, 1));
}

/// Directions a flyer may face, vertical and zero ones among them.
const Point3 kDirections[] = {
    {1, 0, 0}, {0, 0, -1},          {0, 1, 0},      {0, -2, 0},
    {0, 0, 0}, {0.3f, 0.5f, -0.8f}, {200, -3, 150}, {-1e-3f, 0.7f, 1e-4f}};

TEST(FlyerTransform, PutsTheNoseAlongTheDirectionWithoutLeaningTheWings) {
    for (const Point3& d : kDirections) {
        const Mat4 m = flyerTransform({10, 20, 30}, d, 3.0f);
        EXPECT_TRUE(near(m.transformPoint({0, 0, 0}), {10, 20, 30}));
        // The expected nose has unit length whatever the direction's own length: (0, -2, 0) and
        // (200, -3, 150) must not stretch the flyer.
        Point3 nose = d;
        nose.normalise();
        if (d == Point3{}) {
            nose = {0, 0, 1};  // no direction: not turned
        }
        EXPECT_TRUE(near(m.transformDirection({0, 0, 1}), nose * 3.0f));
        // The wings' axis stays level unless the flyer points straight up or down.
        if (d.x != 0.0f || d.z != 0.0f) {
            // Straight up or down there is no heading to level the wings by, so those directions
            // are skipped. The nearly vertical one in the list still has a heading and is held to
            // this.
            EXPECT_NEAR(m.transformDirection({1, 0, 0}).y, 0.0f, 1e-5f);
        }
        // A turn and a uniform scale: the axes stay square and equally long.
        const Point3 x = m.transformDirection({1, 0, 0});
        const Point3 y = m.transformDirection({0, 1, 0});
        // The dot product of the two axes: zero means the turn has not sheared them.
        EXPECT_NEAR(x.x * y.x + x.y * y.y + x.z * y.z, 0.0f, 1e-5f);
        EXPECT_NEAR(x.length(), 3.0f, 1e-5f);
        EXPECT_NEAR(y.length(), 3.0f, 1e-5f);
    }
}

TEST(FlyerTransform, TurnsByLiteralAnglesAsTheDrawingDoes) {
    struct Case {
        const char* what;
        Point3 direction;
        float roll;
        Point3 scale;
        Point3 model;
        Point3 world;  ///< where `model` lands, the flyer at the origin
    };
    // The uneven scales show the order of the steps. The nose (0, 0, 1) turns to (1, 0, 0) and
    // then takes the x scale of 1; scaled before the turn it would reach 3. The wing turns to (0,
    // 0, -1) and takes the z scale, giving -3. A positive roll carries +x to -y, the opposite
    // sense to rotation() about +z.
    const Case cases[] = {
        {"nose along +x: left wing to -z", {1, 0, 0}, 0, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
        {"nose straight up: no heading", {0, 1, 0}, 0, {1, 1, 1}, {1, 0, 0}, {1, 0, 0}},
        {"nose straight up: back to -z", {0, 1, 0}, 0, {1, 1, 1}, {0, 1, 0}, {0, 0, -1}},
        {"rolled a quarter: the +x wing tips down",
         {0, 0, 1},
         90,
         {1, 1, 1},
         {1, 0, 0},
         {0, -1, 0}},
        {"scaled along the world's axes after the turn",
         {1, 0, 0},
         0,
         {1, 2, 3},
         {0, 0, 1},
         {1, 0, 0}},
        {"scaled along the world's axes after the turn, the left wing",
         {1, 0, 0},
         0,
         {1, 2, 3},
         {1, 0, 0},
         {0, 0, -3}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(
            near(flyerTransform({}, c.direction, c.scale, c.roll).transformPoint(c.model), c.world))
            << c.what;
    }
}

TEST(FlyerTransform, AWingRollsAboutTheBodysNoseAndAPosesMatricesComeTogether) {
    for (const Point3& d : kDirections) {
        for (const float roll : {0.0f, 25.0f, -140.0f}) {
            // A wing faces the body's nose and rolls about it, beyond the body's own roll.
            const Mat4 w = wingTransform({-30, 45, 600}, d, {9, 9, 9}, -25.0f, roll);
            // Both rolls are about the nose, so they simply add: 25 with -25 leaves the wing
            // level, and -140 with -25 gives -165.
            EXPECT_TRUE(near(w, flyerTransform({-30, 45, 600}, d, 9.0f, roll - 25.0f)));

            // A pose's matrices at once: the body unrolled, the wings at plus and minus.
            FlyerPose pose;
            pose.position = {-30, 45, 600};
            pose.direction = d;
            pose.wingRoll = roll;
            const FlyerMatrices all = flyerMatrices(pose, 9.0f, true);
            // The pose's wingRoll must not reach the body, so the expected matrix is built without
            // a roll.
            EXPECT_TRUE(near(all.body, flyerTransform(pose.position, d, 9.0f)));
            EXPECT_TRUE(near(all.firstWing, wingTransform(pose.position, d, {9, 9, 9}, roll)));
            EXPECT_TRUE(near(all.secondWing, wingTransform(pose.position, d, {9, 9, 9}, -roll)));
        }
    }
}

TEST(LabelTransform, FacesTheTargetPushedTowardsItAndCentred) {
    struct Case {
        const char* what;
        Point3 target;
        bool centreX;
        bool centreY;
        Point3 origin;  ///< where the text's corner lands, the label hung at (100, 0, 0)
        Point3 textX;   ///< the way the text runs
    };
    // "137": 110 wide, 30 high.
    const Case cases[] = {
        {"facing +z, centred", {0, 0, 1000}, true, true, {45, -15, 70}, {1, 0, 0}},
        {"facing +z, not centred", {0, 0, 1000}, false, false, {100, 0, 70}, {1, 0, 0}},
        {"facing +x, centred across", {500, 0, 0}, true, false, {170, 0, 55}, {0, 0, -1}},
        {"facing straight up", {0, 50, 0}, false, true, {100, 70, 15}, {1, 0, 0}},
    };
    // The target counts as a direction from the world's origin, not from the label: (0, 0, 1000)
    // gives exactly +z although the label hangs at x = 100. Centring moves the corner back by half
    // the text, 55 across and 15 down, so facing +z it lands at (100 - 55, -15, 70). Facing +x the
    // text runs towards -z, which puts its corner at z = +55.
    for (const Case& c : cases) {
        const Mat4 m =
            labelTransform({100, 0, 0}, c.target, 70.0f, {110.0f, 30.0f, c.centreX, c.centreY});
        EXPECT_TRUE(near(m.transformPoint({0, 0, 0}), c.origin)) << c.what;
        EXPECT_TRUE(near(m.transformDirection({1, 0, 0}), c.textX)) << c.what;
    }
}

}  // namespace
}  // namespace volarium
