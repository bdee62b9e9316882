// Picking by rays with hand-placed flyers and cameras whose answers are known: centres, the
// edges of a silhouette, overlaps, ties, the animated bird's wings, and what lies behind the eye.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gfx/flock_look.h"
#include "gfx/flyer_transform.h"
#include "gfx/mesh_table.h"
#include "gfx/ray_picking.h"
#include "gfx/view_projection.h"
#include "sim/frame_record.h"

namespace volarium {
namespace {

class RayPicking : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    FrameRecord record;
    std::vector<MeshType> shapes;
    float size = 70.0f;
    /// From (0, 0, 1000) down -z, y up: the world's origin at pick point (400, 300).
    PickView view{lookAt({0, 0, 1000}, {0, 0, 0}, {0, 1, 0}), viewProjection(kWidth, kHeight),
                  kWidth, kHeight};

    /// A flyer at `at`, nose along `direction` (towards the camera unless told), the next index.
    int add(const Point3& at, MeshType shape = MeshType::Tetrahedron,
            const Point3& direction = {0, 0, 1}, float wingRoll = 0.0f) {
        FlyerPose pose;
        pose.index = static_cast<int>(record.flyers.size());
        pose.position = at;
        pose.direction = direction;
        pose.wingRoll = wingRoll;
        record.flyers.push_back(pose);
        shapes.push_back(shape);
        return pose.index;
    }

    FlockShapes flock() const {
        return {[this](int i) { return shapes[static_cast<std::size_t>(i)]; }, size};
    }
    int pickAt(int x, int y) const { return pickFlyerByRay(record, flock(), view, x, y); }

    /// The pick point nearest where a world point lands: window x, and y down from the top.
    std::pair<int, int> pickPointOf(const Point3& p) const {
        const Mat4 clip = view.projection * view.view;
        const Point3 c = clip.transformPoint(p);
        const float w =
            clip.at(3, 0) * p.x + clip.at(3, 1) * p.y + clip.at(3, 2) * p.z + clip.at(3, 3);
        const double wx = (c.x / w + 1.0) / 2.0 * kWidth;
        const double wy = (c.y / w + 1.0) / 2.0 * kHeight;
        return {static_cast<int>(std::lround(wx)), static_cast<int>(std::lround(kHeight - wy))};
    }
};

TEST_F(RayPicking, AFlyerIsPickedInsideItsSilhouetteAndWhereThePickSquareReachesIt) {
    // A tetrahedron of size 70 nose-on at the origin: its base, the silhouette, has its lower
    // edge 9.74 pixels below the centre and its upper corner 9.74 above. A pick looks at the
    // pixel square centred on the point: (400, 310) reaches from 9.5 to 10.5 pixels below.
    add({0, 0, 0});
    struct Case {
        const char* what;
        int x;
        int y;
        int flyer;
    };
    const Case cases[] = {
        {"the centre", 400, 300, 0},
        {"just inside the lower edge", 400, 309, 0},
        {"the square reaching over the lower edge", 400, 310, 0},
        {"a pixel beyond the lower edge", 400, 311, kNoFlyer},
        {"the square reaching over the upper corner", 400, 290, 0},
        {"a pixel beyond the upper corner", 400, 289, kNoFlyer},
        {"beside it", 420, 300, kNoFlyer},
        {"empty sky", 5, 5, kNoFlyer},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pickAt(c.x, c.y), c.flyer) << c.what;
    }
}

TEST_F(RayPicking, TheHitsDepthIsTheNearestPointInsideThePickSquare) {
    // The tetrahedron's nose, 18.57 nearer than its centre, lies on the centre's pick point:
    // window depth 0.5 + 0.5 (5010 / 4990 - 100000 / (4990 x 981.43)).
    add({0, 0, 0});
    const FlyerHit hit = nearestFlyerHit(record, flock(), view, 400, 300);
    EXPECT_EQ(hit.flyer, 0);
    EXPECT_NEAR(hit.depth, 0.99179436, 1e-6);
    EXPECT_EQ(nearestFlyerHit(record, flock(), view, 5, 5).flyer, kNoFlyer);
}

TEST_F(RayPicking, TheFlocksSizeScalesEveryFlyer) {
    add({0, 0, 0});
    size = 140.0f;  // the lower edge 19.5 pixels below the centre
    EXPECT_EQ(pickAt(400, 318), 0);
    size = 70.0f;
    EXPECT_EQ(pickAt(400, 318), kNoFlyer);
}

TEST_F(RayPicking, TheNearestFlyerWinsAndEqualDepthsGoToTheLowerIndex) {
    struct Case {
        const char* what;
        std::vector<float> depths;  ///< each flyer's z, nearer the camera the larger
        int flyer;
    };
    const Case cases[] = {
        {"the nearer one listed last", {0, 300}, 1},
        {"the nearer one listed first", {300, 0}, 0},
        {"two at the same place", {0, 0}, 0},
        {"a tie behind a farther first", {-200, 100, 100}, 1},
    };
    for (const Case& c : cases) {
        record.flyers.clear();
        shapes.clear();
        for (const float z : c.depths) {
            add({0, 0, z});
        }
        EXPECT_EQ(pickAt(400, 300), c.flyer) << c.what;
    }
}

TEST_F(RayPicking, NothingBehindTheEyeBeyondTheFarPlaneOrSeenOnlyFromInsideIsPicked) {
    struct Case {
        const char* what;
        Point3 at;
        MeshType shape;
        float size;
        int flyer;
    };
    const Case cases[] = {
        {"behind the eye", {0, 0, 1200}, MeshType::SmallBird, 70, kNoFlyer},
        {"beyond the far plane", {0, 0, -4500}, MeshType::Tetrahedron, 250, kNoFlyer},
        {"just inside the far plane", {0, 0, -3900}, MeshType::Tetrahedron, 250, 0},
        // Its faces pass the near plane all round the eye, but each faces away: culled.
        {"around the eye", {0, 0, 1000}, MeshType::Tetrahedron, 250, kNoFlyer},
    };
    for (const Case& c : cases) {
        record.flyers.clear();
        shapes.clear();
        size = c.size;
        add(c.at, c.shape);
        EXPECT_EQ(pickAt(400, 300), c.flyer) << c.what;
    }
    // What lies beyond a flyer around the eye is picked through it.
    add({0, 0, 0}, MeshType::Tetrahedron);
    EXPECT_EQ(pickAt(400, 300), 1);
}

TEST_F(RayPicking, EachFlyerIsPickedInItsOwnShape) {
    // The same place, nose-on: the tetrahedron is wider there than the birds' bodies are.
    const int tetrahedron = add({-200, 0, 0}, MeshType::Tetrahedron);
    const int bird = add({200, 0, 0}, MeshType::SmallBird);
    const auto [tx, ty] = pickPointOf({-200, 0, 0});
    const auto [bx, by] = pickPointOf({200, 0, 0});
    EXPECT_EQ(pickAt(tx, ty + 8), tetrahedron);
    EXPECT_EQ(pickAt(bx, by + 8), kNoFlyer);
    shapes[static_cast<std::size_t>(bird)] = MeshType::Tetrahedron;
    EXPECT_EQ(pickAt(bx, by + 8), bird);
}

TEST_F(RayPicking, TheAnimatedBirdsWingTipsArePickedWhereTheirBeatHoldsThem) {
    // Seen from above, flying along +x: the wings spread along z, and a raised wing (a negative
    // wing roll) brings its tip up and in towards the body.
    view.view = lookAt({0, 1000, 0}, {0, 0, 0}, {0, 0, -1});
    size = 250.0f;
    const Point3 heading{1, 0, 0};
    const float k = size / meshBaseSizeOf(MeshType::AnimatedBird);
    const auto tipOf = [](FlyerPart part) {
        const MeshTable& t = meshTable(part, NormalSet::Flat);
        Point3 tip;
        for (const Point3& v : t.vertices) {
            if (std::fabs(v.x) > std::fabs(tip.x)) {
                tip = v;
            }
        }
        return tip * t.compileFactor;
    };
    for (const float raised : {-25.0f, 25.0f}) {
        record.flyers.clear();
        shapes.clear();
        add({0, 0, 0}, MeshType::AnimatedBird, heading, raised);
        // The first wing turns by the pose's roll, the second by its negative.
        for (const auto& [part, roll] : {std::pair{FlyerPart::AnimatedFirstWing, raised},
                                         std::pair{FlyerPart::AnimatedSecondWing, -raised}}) {
            const Point3 tip = tipOf(part);
            const auto [x, y] =
                pickPointOf(wingTransform({}, heading, {k, k, k}, roll).transformPoint(tip));
            const auto [levelX, levelY] =
                pickPointOf(wingTransform({}, heading, {k, k, k}, 0.0f).transformPoint(tip));
            ASSERT_GT(std::abs(levelY - y) + std::abs(levelX - x), 3) << "the beat moves the tip";
            EXPECT_EQ(pickAt(x, y), 0) << "the tip at roll " << roll;
            EXPECT_EQ(pickAt(levelX, levelY), kNoFlyer) << "where the level tip would be";
        }
    }
}

TEST_F(RayPicking, AnEmptyFlockPicksNothing) {
    EXPECT_EQ(pickAt(400, 300), kNoFlyer);
}

}  // namespace
}  // namespace volarium
