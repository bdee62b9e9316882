#include "base/random.h"
#include "gfx/picking.h"
#include "gl/view_scene.h"
#include "land/landscape.h"

namespace volarium {
namespace {

using test::ViewScene;

using ViewPicking = ViewScene;

TEST_F(ViewPicking, TheNearerOfTwoOverlappingFlyersWins) {
    place(0, 0, 0);    // index 0, farther
    place(0, 0, 300);  // index 1, nearer the camera at z = 1000
    const auto [x, y] = onScreen(0, 0, 0);
    for (const PickMethod method : {PickMethod::Full, PickMethod::BoundingSpheres}) {
        EXPECT_EQ(pick(x, y, method), 1);
    }
}

TEST_F(ViewPicking, EqualDepthsGoToTheLowerIndexAndEmptyPixelsToNone) {
    place(0, 0, 0);
    place(0, 0, 0);
    const auto [x, y] = onScreen(0, 0, 0);
    EXPECT_EQ(pick(x, y), 0);
    EXPECT_GE(pick(5, 5), kNoFlyer);
}

TEST_F(ViewPicking, PicksThroughTheGroundAndMovesNothing) {
    doc->setTargetCount(0);
    doc->setUpScene();
    Flyer& hidden = place(0, -320, 0);  // under the beach, inside the ground
    ticks.advanceSeconds(0.1);
    const auto [x, y] = onScreen(0, -320, 0);
    EXPECT_EQ(pick(x, y), 0);
    EXPECT_EQ(hidden.position(), Point3(0, -320, 0));
}

TEST_F(ViewPicking, BoundingSpheresUseThePerspectiveOfTheSelectionPass) {
    // The selection pass sets its own projection; the skip before it must not read whatever the
    // projection matrix holds, such as the identity of a context not yet resized.
    place(0, 0, 0, MeshType::SmallBird, 250.0f);
    const auto [x, y] = onScreen(0, 0, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    for (const PickMethod method : {PickMethod::Full, PickMethod::BoundingSpheres}) {
        EXPECT_EQ(pick(x, y, method), 0);
    }
}

TEST_F(ViewPicking, BoundingSpheresGiveTheFullPassAnswerEverywhere) {
    // A crowd of every shape and drawing mode, some overlapping, some behind the camera, at
    // every size.
    Random random(5);
    const auto coordinate = [&](int span) {
        return static_cast<float>(random.next() % (2 * span) - span);
    };
    const MeshType types[] = {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird};
    for (int i = 0; i < 200; ++i) {
        look.drawMode = static_cast<DrawMode>(i % 5);
        Flyer& f = place(coordinate(450), coordinate(350), coordinate(1200), types[i % 3]);
        f.setDirection({coordinate(10), coordinate(10), coordinate(10)});
        drawStill(f);  // its meshes in this shape and mode
    }
    int hits = 0;
    for (int k = 0; k < 500; ++k) {
        look.size = static_cast<float>(15 + random.next() % 236);  // the whole flock's
        const int x = random.next() % kWidth;
        const int y = random.next() % kHeight;
        const int full = pick(x, y, PickMethod::Full);
        ASSERT_EQ(pick(x, y, PickMethod::BoundingSpheres), full) << "at " << x << "," << y;
        hits += full < kNoFlyer;
    }
    EXPECT_GT(hits, 50);  // the points hit flyers, not only empty sky
}

}  // namespace
}  // namespace volarium
