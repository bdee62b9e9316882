/*
 * Drives the camera's commands against a fake panel and a flock on a manual clock, and checks the
 * slider positions, the read-outs and the eye that result. The sliders give distance, elevation
 * and rotation, and those give the eye, measured from the centre over the landscape and from the
 * followed flyer or predator otherwise. The modes read the elevation slider on different scales,
 * so a change of mode has to convert its position. It also starts a one-second glide, which runs
 * only as far as a test advances `ticks`.
 */
#include <string>

#include "camera/camera_control.h"
#include "support/fake_camera_panel.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

using test::FakePanel;

class CameraControlTest : public test::FlockFixture {
protected:
    FakePanel panel;
    Camera camera{ticks};
    // Built from the camera, the document and the panel, so it has to be declared after them.
    CameraControl control{camera, doc, panel};

    void SetUp() override {
        // Flyer 0 stands at the origin, which the glide test relies on; flyer 4 is the last, the
        // one that wrapping and removal meet.
        for (int i = 0; i < 5; ++i) {
            place(100.0f * static_cast<float>(i), 0, 0);
        }
    }
    int slider(CameraSlider s) const { return panel.position(s); }
};

TEST_F(CameraControlTest, StartsHighAboveTheCentre) {
    control.updateCamera();
    EXPECT_EQ(panel.distance, 3240);
    EXPECT_EQ(panel.elevation, 90);
    EXPECT_EQ(panel.rotation, 0);
    EXPECT_NEAR(camera.position().y, 3240, 0.01);
    EXPECT_NEAR(camera.position().x, 0, 0.05);
    EXPECT_NEAR(camera.position().z, 0, 0.05);
    EXPECT_LT(camera.direction().y, 0);  // looking down
    EXPECT_FALSE(camera.isFollowing());
}

TEST_F(CameraControlTest, DistancesOfBothCameras) {
    // Over the landscape each of the 1000 steps adds 8/3: 573.33 at 0, and 573.33 + 2666.67 = 3240
    // at the top.
    panel.setPosition(CameraSlider::Distance, 0);
    control.updateCamera();
    EXPECT_EQ(panel.distance, 573);  // 573.33 truncated

    panel.setPosition(CameraSlider::Distance, 1000);
    control.followFlyer();
    EXPECT_EQ(panel.distance, 1071);  // mesh size 70 + 1000 + 1
    // Compares addresses: the camera refers to the flyer's own position, not to a copy, so it
    // keeps up as the flyer moves.
    EXPECT_EQ(camera.followed(), &doc.flyer(0).position());
    EXPECT_NEAR(camera.position().length(), 1071, 0.01);  // relative to the flyer
}

TEST_F(CameraControlTest, PreviousAndNextWrapAroundTheFlock) {
    control.previousFlyer();  // from flyer 0
    EXPECT_EQ(control.followedFlyer(), 4);
    EXPECT_EQ(panel.target, "Camera On: Boid 5");
    EXPECT_EQ(camera.followed(), &doc.flyer(4).position());
    control.nextFlyer();
    EXPECT_EQ(control.followedFlyer(), 0);
    EXPECT_EQ(panel.target, "Camera On: Boid 1");
    EXPECT_EQ(panel.focusCount, 2);
}

struct ElevationCase {
    int before;
    int afterFollowing;
};

TEST_F(CameraControlTest, SwitchingModesKeepsTheElevationAngle) {
    // The landscape slider counts half degrees from 0 to 90, the flyer's whole degrees from -90 to
    // 90. The same angle is therefore slider / 2 + 90: 100 means 50 degrees and becomes 140.
    const ElevationCase toBoid[] = {{180, 180}, {0, 90}, {100, 140}};
    for (const auto& c : toBoid) {
        // Landscape mode comes first, since leaving boid mode converts the slider and would
        // overwrite a position set before it.
        control.viewLandscape();
        panel.setPosition(CameraSlider::Elevation, c.before);
        control.followFlyer();
        EXPECT_EQ(slider(CameraSlider::Elevation), c.afterFollowing) << c.before;
        EXPECT_EQ(control.cameraMode(), CameraMode::Boid);
    }
    // On the flyer's scale 60 is -30 degrees, lower than the landscape view can go.
    panel.setPosition(CameraSlider::Elevation, 60);
    control.viewLandscape();
    EXPECT_EQ(slider(CameraSlider::Elevation), 0);  // -60, kept in range by the slider
    EXPECT_EQ(panel.target, "Camera On: Landscape");
    EXPECT_FALSE(camera.isFollowing());
}

TEST_F(CameraControlTest, RotationStepsWrapByTheSlidersSpan) {
    // The first pair is the starting position and the step; the second begins with the result. The
    // slider runs from 0 to 359, a span of 359, so 358 + 4 = 362 lands on 3 and 0 - 4 on 355.
    const std::pair<int, int> cases[][2] = {{{358, 4}, {3, 0}}, {{0, -4}, {355, 0}}};
    for (const auto& c : cases) {
        panel.setPosition(CameraSlider::Rotation, c[0].first);
        control.stepRotation(c[0].second);
        EXPECT_EQ(slider(CameraSlider::Rotation), c[1].first);
    }
    control.stepDistance(-25);
    EXPECT_EQ(slider(CameraSlider::Distance), 975);
    control.stepDistance(+100);
    EXPECT_EQ(slider(CameraSlider::Distance), 1000);  // the slider keeps its range
    control.stepElevation(+4);
    EXPECT_EQ(slider(CameraSlider::Elevation), 180);
    // One for each step command, even one the range swallows; setting a slider directly adds none.
    EXPECT_EQ(panel.focusCount, 5);
}

TEST_F(CameraControlTest, PresetsLookTheCompassWay) {
    // North is -z: looking north the eye sits south of the centre and looks along -z.
    const struct {
        void (CameraControl::*preset)();
        Point3 looking;
    } cases[] = {{&CameraControl::viewNorth, {0, 0, -1}},
                 {&CameraControl::viewEast, {1, 0, 0}},
                 {&CameraControl::viewSouth, {0, 0, 1}},
                 {&CameraControl::viewWest, {-1, 0, 0}}};
    for (const auto& c : cases) {
        (control.*c.preset)();
        Point3 d = camera.direction();
        d.normalise();
        EXPECT_NEAR(d.x, c.looking.x, 1e-3);
        EXPECT_NEAR(d.y, 0, 1e-3);  // level with the ground over the landscape
        EXPECT_NEAR(d.z, c.looking.z, 1e-3);
    }
    control.followFlyer();
    control.viewEast();
    EXPECT_EQ(slider(CameraSlider::Elevation), 90);  // level with the flyer
    control.viewFromAbove();
    EXPECT_EQ(slider(CameraSlider::Elevation), 180);
    // Looking east left the rotation slider at 270, so centring has a turn to undo.
    control.centreRotation();
    EXPECT_EQ(slider(CameraSlider::Rotation), 180);
}

TEST_F(CameraControlTest, AnEmptyFlockIsNeverFollowed) {
    while (doc.flyerCount() > 0) {
        doc.removeLastFlyer();
    }
    control.followFlyer();
    EXPECT_EQ(control.cameraMode(), CameraMode::Landscape);

    place(0, 0, 0);
    control.followFlyer();
    ASSERT_EQ(control.cameraMode(), CameraMode::Boid);
    doc.removeLastFlyer();  // the camera hears of it only afterwards
    // No command is given here: the update itself has to notice that the flock is empty and leave
    // boid mode.
    control.updateCamera();
    EXPECT_EQ(control.cameraMode(), CameraMode::Landscape);
    EXPECT_FALSE(camera.isFollowing());
}

TEST_F(CameraControlTest, LosingTheFollowedFlyerGlidesFromTheLastEyeShown) {
    control.setFollowedFlyer(4);
    control.followFlyer();
    // Past the one-second glide, so the view is attached to the flyer and its eye is an offset
    // from `followedAt`.
    ticks.advanceSeconds(2.0);
    const CameraView shown = camera.currentView();  // a frame drawn while following flyer 4
    const Point3 lastEye = shown.followedAt + shown.eye;
    doc.removeLastFlyer();  // flyer 4 is gone; the shrink then returns the camera
    control.viewLandscape();
    // The clock has not moved since the command, so this is the glide's first point. It has to
    // come from the last view shown, as flyer 4 no longer exists.
    EXPECT_EQ(camera.currentView().eye, lastEye);
    EXPECT_EQ(control.cameraMode(), CameraMode::Landscape);
}

TEST_F(CameraControlTest, TheEyeGlidesForOneSecondWhileTheViewTurnsAtOnce) {
    control.updateCamera();
    const Point3 from = camera.position();
    control.followFlyer();  // flyer 0 at the origin
    // While following, `position()` is relative to the flyer, whose own position is added to
    // compare it with the glide's eye.
    const Point3 to = camera.position() + doc.flyer(0).position();

    CameraView view = camera.currentView();
    EXPECT_FALSE(view.followed);
    EXPECT_NEAR(view.eye.y, from.y, 0.01);  // the glide starts where the eye was
    ticks.advanceSeconds(0.5);
    view = camera.currentView();
    // Half the time gives half the way: between 3240 and 1071 that is about 2155.
    EXPECT_NEAR(view.eye.y, (from.y + to.y) / 2, 0.5);
    EXPECT_TRUE(camera.transitioning());

    // Interrupted: the next glide starts from where this one was heading.
    control.viewLandscape();
    view = camera.currentView();
    EXPECT_NEAR(view.eye.y, to.y, 0.01);

    ticks.advanceSeconds(1.001);
    view = camera.currentView();
    EXPECT_FALSE(camera.transitioning());
    EXPECT_EQ(view.eye, camera.position());
}

TEST_F(CameraControlTest, FollowPredatorRidesWithEachPredatorInTurn) {
    panel.setPosition(CameraSlider::Elevation, 100);  // 50 degrees over the landscape
    control.followPredator();                         // none yet: the camera stays
    EXPECT_EQ(control.cameraMode(), CameraMode::Landscape);
    EXPECT_FALSE(camera.isFollowing());
    for (int i = 0; i < 3; ++i) {
        doc.hunt().addPredator({100.0f * static_cast<float>(i), 50.0f, 0.0f}, 0.0f);
    }
    // From the landscape the first call takes predator 0; each further one moves on and wraps
    // after the last.
    for (const int expected : {0, 1, 2, 0}) {
        control.followPredator();
        EXPECT_EQ(control.cameraMode(), CameraMode::Predator);
        EXPECT_EQ(control.followedPredator(), expected);
        EXPECT_EQ(panel.target, "Camera On: Predator " + std::to_string(expected + 1));
        EXPECT_EQ(camera.followed(), &doc.hunt().predator(expected).position);
    }
    EXPECT_EQ(panel.distance, 2 * 70 + 1000 + 1);  // a predator is drawn twice a flyer's size
    EXPECT_EQ(panel.elevation, 50);                // the landscape's angle, kept
}

TEST_F(CameraControlTest, TheFollowedPredatorStaysFollowedAsOthersJoinAndAllFly) {
    doc.hunt().addPredator({0.0f, 50.0f, 0.0f}, 90.0f);
    control.followPredator();
    // Fills the hunt to its limit. Predator 0 must keep its address through each addition, because
    // the camera refers to it.
    for (int i = 1; i < Hunt::kMaxPredators; ++i) {
        doc.hunt().addPredator({0.0f, 50.0f, 100.0f * static_cast<float>(i)}, 0.0f);
    }
    ASSERT_EQ(camera.followed(), &doc.hunt().predator(0).position);
    const Point3 start = doc.hunt().predator(0).position;
    for (int frame = 0; frame < 20; ++frame) {
        ticks.advanceSeconds(0.1);  // two seconds: the glide is over
        doc.advanceFrame();
    }
    // Had the predator not moved, a stale position would pass the checks below.
    ASSERT_NE(doc.hunt().predator(0).position, start);
    const CameraView view = camera.currentView();
    EXPECT_TRUE(view.followed);
    EXPECT_EQ(view.followedAt, doc.hunt().predator(0).position);
}

TEST_F(CameraControlTest, OnlyTheRemovalOfTheFollowedPredatorSendsTheCameraBack) {
    const struct {
        int followed;  ///< of three, before the last is removed
        bool backToLandscape;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.followed);
        control.viewLandscape();
        panel.setPosition(CameraSlider::Elevation, 100);
        while (doc.hunt().predatorCount() < 3) {
            doc.hunt().addPredator({0.0f, 0.0f, 100.0f * doc.hunt().predatorCount()}, 0.0f);
        }
        // Coming from the landscape starts again at predator 0, so `followed` + 1 calls reach the
        // one wanted.
        for (int i = 0; i <= c.followed; ++i) {
            control.followPredator();
        }
        // The last predator goes, index 2, so only the third case loses its ride. The control is
        // told after the removal, when the count has already dropped.
        doc.hunt().removePredator();
        control.afterPredatorRemoved();
        EXPECT_EQ(control.cameraMode(),
                  c.backToLandscape ? CameraMode::Landscape : CameraMode::Predator);
        EXPECT_EQ(camera.followed(),
                  c.backToLandscape ? nullptr : &doc.hunt().predator(c.followed).position);
        EXPECT_EQ(panel.target, c.backToLandscape
                                    ? "Camera On: Landscape"
                                    : "Camera On: Predator " + std::to_string(c.followed + 1));
        // Following turned 100 into 140, both 50 degrees; the way back turns it into 100 again.
        EXPECT_EQ(slider(CameraSlider::Elevation), c.backToLandscape ? 100 : 140);
    }
}

}  // namespace
}  // namespace volarium
