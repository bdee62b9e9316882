// The camera's view of a frame as the view draws it: the start looking down on the centre, and
// the boid camera keeping its flyer in the middle of the picture.
#include <optional>

#include "camera/camera_control.h"
#include "gfx/camera_transform.h"
#include "gl/view_scene.h"
#include "support/fake_camera_panel.h"

namespace volarium {
namespace {

using test::Rgb;

class ViewCamera : public test::ViewScene {
protected:
    test::FakePanel panel;
    Camera eye{ticks};
    std::optional<CameraControl> control;

    void SetUp() override {
        ViewScene::SetUp();
        control.emplace(eye, doc, panel);
        look.drawMode = DrawMode::UnlitFlat;
        look.colour = {1.0f, 0.0f, 0.0f};
    }
    void TearDown() override {
        control.reset();
        ViewScene::TearDown();
    }

    /// The point lands in the middle of the view from where the camera is now, and the flock
    /// drawn from there shows the red flyer in the middle of the picture and nothing red in its
    /// corners.
    void expectInTheMiddle(const Point3& at) {
        frame.view = viewMatrix(eye.currentView());
        const auto [x, y] = projected(at);
        EXPECT_NEAR(x, kWidth / 2.0, 1.0);
        EXPECT_NEAR(y, kHeight / 2.0, 1.0);
        drawStill();
        EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), (Rgb{255, 0, 0}));
        EXPECT_NE(pixel(0, 0), (Rgb{255, 0, 0}));
        EXPECT_NE(pixel(kWidth - 1, kHeight - 1), (Rgb{255, 0, 0}));
    }
};

TEST_F(ViewCamera, TheStartingViewLooksDownOnTheCentre) {
    control->updateCamera();
    place(0, -300, 0, MeshType::SmallBird, 250);
    expectInTheMiddle({0, -300, 0});
    // The world's origin lies 3240 straight ahead of the eye.
    EXPECT_NEAR(frame.view.m[14], -3240, 0.5);
}

TEST_F(ViewCamera, TheBoidCameraKeepsItsFlyerInTheMiddle) {
    Flyer& f = place(300, 50, -200);
    control->followFlyer();
    ticks.advanceSeconds(1.5);  // past the glide
    expectInTheMiddle({300, 50, -200});
    f.setPosition(-500, 0, 400);  // the camera rides along
    expectInTheMiddle({-500, 0, 400});
}

}  // namespace
}  // namespace volarium
