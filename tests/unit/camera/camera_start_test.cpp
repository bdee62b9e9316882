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
    startCamera({CameraStartMode::Follow, 3, 0.0, std::nullopt, std::nullopt}, control, panel,
                camera);
    EXPECT_EQ(control.cameraMode(), CameraMode::Boid);
    EXPECT_EQ(camera.followed(), &doc.flyer(3).position());
    EXPECT_FALSE(camera.transitioning());
    EXPECT_EQ(panel.target, "Camera On: Boid 4");
}

// Distance and elevation are the panel's sliders as it shows them in the camera's mode.
TEST_F(CameraStartTest, SlidersAreSetInTheCamerasMode) {
    struct Case {
        CameraStart start;
        int distance, elevation;  ///< as the panel's read-outs show them
    };
    const Case cases[] = {
        {{CameraStartMode::Landscape, 0, 0.0, 1000, 180}, 3240, 90},
        {{CameraStartMode::Landscape, 0, 0.0, 0, 60}, 573, 30},
        {{CameraStartMode::Follow, 1, 0.0, 100, 120}, 70 + 100 + 1, 30},
        {{CameraStartMode::Follow, 1, 0.0, std::nullopt, std::nullopt}, 1071, 90},
    };
    for (const Case& c : cases) {
        test::FakePanel fresh;
        Camera view{ticks};
        CameraControl control2{view, doc, fresh};
        startCamera(c.start, control2, fresh, view);
        EXPECT_EQ(fresh.distance, c.distance);
        EXPECT_EQ(fresh.elevation, c.elevation);
    }
}

// An orbit turns the landscape view about the vertical through the centre, at its rate of
// seconds given; the other modes keep still.
TEST_F(CameraStartTest, AnOrbitTurnsAtItsRate) {
    const CameraStart orbit{CameraStartMode::Orbit, 0, 45.0, 500, 90};
    startCamera(orbit, control, panel, camera);
    const Point3 start = camera.position();
    turnOrbit(orbit, control, 2.0);  // a quarter turn
    const Point3 turned = camera.position();
    EXPECT_NEAR(turned.y, start.y, 0.01);
    EXPECT_NEAR(std::hypot(turned.x, turned.z), std::hypot(start.x, start.z), 0.01);
    const double across = start.x * start.x + start.z * start.z;
    EXPECT_NEAR((turned.x * start.x + turned.z * start.z) / across, 0.0, 1e-5);  // right angles
    turnOrbit(orbit, control, 8.0);                                              // a whole turn
    EXPECT_NEAR(camera.position().x, start.x, 0.05);
    EXPECT_NEAR(camera.position().z, start.z, 0.05);

    const CameraStart still{CameraStartMode::Landscape, 0, 45.0, std::nullopt, std::nullopt};
    turnOrbit(still, control, 2.0);
    EXPECT_NEAR(camera.position().x, start.x, 0.05);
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
