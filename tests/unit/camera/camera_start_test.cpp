#include <cmath>

#include "camera/camera_control.h"
#include "camera/camera_start.h"
#include "camera/slider_panel.h"
#include "support/fake_camera_panel.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

class CameraStartTest : public test::FlockFixture {
protected:
    test::FakePanel panel;
    Camera camera{ticks};
    CameraControl control{camera, doc, panel};

    void SetUp() override {
        for (int i = 0; i < 5; ++i) {
            place(100.0f * static_cast<float>(i), 0, 0);
        }
    }
};

// A run that asks to ride with a flyer starts there, not on a second's glide from the landscape.
TEST_F(CameraStartTest, FollowStartsOnTheFlyerWithoutAGlide) {
    startCamera({CameraStartMode::Follow, 3, 0.0, std::nullopt, std::nullopt}, control, camera);
    EXPECT_EQ(control.cameraMode(), CameraMode::Boid);
    EXPECT_EQ(camera.followed(), &doc.flyer(3).position());
    EXPECT_FALSE(camera.transitioning());
    EXPECT_EQ(panel.target, "Camera On: Boid 4");
}

// Distance and elevation are given as the panel shows them in the camera's mode; a distance
// between two the slider's steps show is the nearer one (the lower on a tie).
TEST_F(CameraStartTest, DistanceAndElevationAreTheValuesThePanelShows) {
    struct Case {
        CameraStart start;
        int distance, elevation;              ///< as the panel's read-outs show them
        int distanceSlider, elevationSlider;  ///< where the sliders stand
    };
    const Case cases[] = {
        {{CameraStartMode::Landscape, 0, 0.0, 3240, 90}, 3240, 90, 1000, 180},
        {{CameraStartMode::Landscape, 0, 0.0, 573, 30}, 573, 30, 0, 60},
        {{CameraStartMode::Orbit, 0, 12.0, 1906, 60}, 1906, 60, 500, 120},
        {{CameraStartMode::Landscape, 0, 0.0, 1641, 45}, 1640, 45, 400, 90},  // 1640 or 1642
        {{CameraStartMode::Landscape, 0, 0.0, 1643, 0}, 1642, 0, 401, 0},
        {{CameraStartMode::Follow, 1, 0.0, 171, 30}, 171, 30, 100, 120},
        {{CameraStartMode::Follow, 1, 0.0, 71, -90}, 71, -90, 0, 0},
        {{CameraStartMode::Follow, 1, 0.0, std::nullopt, std::nullopt}, 1071, 90, 1000, 180},
    };
    for (const Case& c : cases) {
        test::FakePanel fresh;
        Camera view{ticks};
        CameraControl control2{view, doc, fresh};
        startCamera(c.start, control2, view);
        EXPECT_EQ(fresh.distance, c.distance);
        EXPECT_EQ(fresh.elevation, c.elevation);
        EXPECT_EQ(fresh.position(CameraSlider::Distance), c.distanceSlider);
        EXPECT_EQ(fresh.position(CameraSlider::Elevation), c.elevationSlider);
    }
}

// Every value a read-out shows in a mode takes the slider back to where it showed it.
TEST_F(CameraStartTest, EveryValueThePanelShowsIsTakenExactly) {
    for (const CameraStartMode mode : {CameraStartMode::Landscape, CameraStartMode::Follow}) {
        const CameraMode cameraMode = cameraModeAtStart({mode, 0, 0.0, {}, {}});
        const int meshSize = sliderRange(CameraSlider::MeshSize).start;
        for (int p = 0; p <= kDistanceSliderTop; ++p) {
            const int shown = static_cast<int>(cameraDistance(cameraMode, p, meshSize));
            test::FakePanel fresh;
            Camera view{ticks};
            CameraControl control2{view, doc, fresh};
            startCamera({mode, 0, 0.0, shown, cameraElevation(cameraMode, p % 181)}, control2,
                        view);
            ASSERT_EQ(fresh.distance, shown) << p;
            ASSERT_EQ(fresh.elevation, cameraElevation(cameraMode, p % 181)) << p;
        }
        const ReadOutRange distances = distanceReadOuts(cameraMode, meshSize);
        EXPECT_EQ(distances.lowest, static_cast<int>(cameraDistance(cameraMode, 0, meshSize)));
        EXPECT_EQ(distances.highest, static_cast<int>(cameraDistance(cameraMode, 1000, meshSize)));
    }
    EXPECT_EQ(distanceReadOuts(CameraMode::Landscape, 70).lowest, 573);
    EXPECT_EQ(distanceReadOuts(CameraMode::Landscape, 70).highest, 3240);
    EXPECT_EQ(distanceReadOuts(CameraMode::Boid, 70).lowest, 71);
    EXPECT_EQ(distanceReadOuts(CameraMode::Boid, 70).highest, 1071);
    EXPECT_EQ(elevationReadOuts(CameraMode::Landscape).lowest, 0);
    EXPECT_EQ(elevationReadOuts(CameraMode::Landscape).highest, 90);
    EXPECT_EQ(elevationReadOuts(CameraMode::Boid).lowest, -90);
    EXPECT_EQ(elevationReadOuts(CameraMode::Boid).highest, 90);
}

// An orbit turns the landscape view about the vertical through the centre, at its rate of
// seconds given from its start; without one the view keeps still.
TEST_F(CameraStartTest, AnOrbitTurnsAtItsRate) {
    const CameraStart orbit{CameraStartMode::Orbit, 0, 45.0, 1906, 45};
    startCamera(orbit, control, camera);
    EXPECT_TRUE(control.orbiting());
    const Point3 start = camera.position();
    control.turnOrbit(2.0);  // a quarter turn
    const Point3 turned = camera.position();
    EXPECT_NEAR(turned.y, start.y, 0.01);
    EXPECT_NEAR(std::hypot(turned.x, turned.z), std::hypot(start.x, start.z), 0.01);
    const double across = start.x * start.x + start.z * start.z;
    EXPECT_NEAR((turned.x * start.x + turned.z * start.z) / across, 0.0, 1e-5);  // right angles
    control.turnOrbit(8.0);                                                      // a whole turn
    EXPECT_NEAR(camera.position().x, start.x, 0.05);
    EXPECT_NEAR(camera.position().z, start.z, 0.05);

    test::FakePanel fresh;
    Camera still{ticks};
    CameraControl control2{still, doc, fresh};
    startCamera({CameraStartMode::Landscape, 0, 45.0, 1906, 45}, control2, still);
    EXPECT_FALSE(control2.orbiting());
    control2.turnOrbit(2.0);
    EXPECT_NEAR(still.position().x, start.x, 0.05);
    EXPECT_NEAR(still.position().z, start.z, 0.05);
}

// The rotation read-out shows the orbit's angle as it turns, -180..179 as the slider's.
TEST_F(CameraStartTest, TheRotationReadOutShowsTheOrbitsAngle) {
    control.updateCamera();
    control.turnOrbit(100.0);  // the clock reads 100 s when the orbit starts
    control.startOrbit(10.0);
    const struct {
        double seconds;
        int shown;
    } readings[] = {{100.0, 0}, {104.5, 45}, {117.9, 179}, {118.0, -180}, {136.0, 0}, {95.0, -50}};
    for (const auto& r : readings) {
        control.turnOrbit(r.seconds);
        EXPECT_EQ(panel.rotation, r.shown) << r.seconds;
    }
    EXPECT_EQ(panel.position(CameraSlider::Rotation), 180);  // the slider holds whole steps
}

// Any camera command ends an orbit, and the view stands where the orbit left it before the
// command moves it; the orbit's clock then turns nothing.
TEST_F(CameraStartTest, AnyCameraCommandEndsAnOrbit) {
    const struct {
        const char* command;
        void (*run)(CameraControl& control);
        int rotation;  ///< the read-out afterwards; the orbit stood at 45
    } commands[] = {
        {"stop", [](CameraControl& c) { c.stopOrbit(); }, 45},
        {"- rotation", [](CameraControl& c) { c.stepRotation(-4); }, 41},
        {"+ rotation", [](CameraControl& c) { c.stepRotation(4); }, 49},
        {"- distance", [](CameraControl& c) { c.stepDistance(-25); }, 45},
        {"+ elevation", [](CameraControl& c) { c.stepElevation(4); }, 45},
        {"centre rotation", [](CameraControl& c) { c.centreRotation(); }, 0},
        {"from above", [](CameraControl& c) { c.viewFromAbove(); }, 45},
        {"north", [](CameraControl& c) { c.viewNorth(); }, 0},
        {"east", [](CameraControl& c) { c.viewEast(); }, 90},
        {"to landscape", [](CameraControl& c) { c.viewLandscape(); }, 45},
        {"to boid", [](CameraControl& c) { c.followFlyer(); }, 45},
        {"change view", [](CameraControl& c) { c.changeView(); }, 45},
        {"next boid", [](CameraControl& c) { c.nextFlyer(); }, 45},
        {"distance slider moved", [](CameraControl& c) { c.onSliderMoved(CameraSlider::Distance); },
         45},
        // The user put the rotation slider where it stands: the orbit's turn goes.
        {"rotation slider moved", [](CameraControl& c) { c.onSliderMoved(CameraSlider::Rotation); },
         0},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        test::FakePanel fresh;
        Camera view{ticks};
        CameraControl control2{view, doc, fresh};
        control2.updateCamera();
        control2.startOrbit(10.0);
        control2.turnOrbit(4.5);
        ASSERT_EQ(fresh.rotation, 45);
        c.run(control2);
        EXPECT_FALSE(control2.orbiting());
        EXPECT_EQ(fresh.rotation, c.rotation);
        const Point3 eye = view.position();
        control2.turnOrbit(20.0);
        EXPECT_EQ(fresh.rotation, c.rotation);
        EXPECT_EQ(view.position(), eye);
    }
}

// The panel without widgets starts and holds its sliders as the control panel does.
TEST(SliderPanel, StartsAndHoldsAsTheControlPanel) {
    SliderPanel panel;
    for (const CameraSlider slider : {CameraSlider::MeshSize, CameraSlider::Distance,
                                      CameraSlider::Elevation, CameraSlider::Rotation}) {
        const SliderRange bar = sliderRange(slider);
        EXPECT_EQ(panel.position(slider), bar.start);
        EXPECT_EQ(panel.minimum(slider), bar.minimum);
        EXPECT_EQ(panel.maximum(slider), bar.maximum);
    }
    panel.setPosition(CameraSlider::Elevation, 500);
    EXPECT_EQ(panel.position(CameraSlider::Elevation), 180);
}

}  // namespace
}  // namespace volarium
