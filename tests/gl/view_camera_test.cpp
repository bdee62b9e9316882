#include "camera/camera_control.h"
#include "gfx/camera_transform.h"
#include "gl/view_scene.h"
#include "support/fake_camera_panel.h"

namespace volarium {
namespace {

class ViewCamera : public test::ViewScene {
protected:
    test::FakePanel panel;
    Camera eye{ticks};
    std::optional<CameraControl> control;

    void SetUp() override {
        ViewScene::SetUp();
        control.emplace(eye, *doc, panel);
        camera = [this] { applyCamera(eye); };
    }
    void TearDown() override {
        control.reset();
        ViewScene::TearDown();
    }
};

TEST_F(ViewCamera, TheStartingViewLooksDownOnTheCentre) {
    control->updateCamera();
    const auto [x, y] = onScreen(0, -300, 0);
    EXPECT_NEAR(x, kWidth / 2, 1);
    EXPECT_NEAR(y, kHeight / 2, 1);
    // The world's origin lies 3240 straight ahead of the eye.
    GLdouble model[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    EXPECT_NEAR(model[14], -3240, 0.5);
}

TEST_F(ViewCamera, TheBoidCameraKeepsItsFlyerInTheMiddle) {
    Flyer& f = place(300, 50, -200);
    control->followFlyer();
    ticks.advanceSeconds(1.5);  // past the glide
    const auto [x, y] = onScreen(300, 50, -200);
    EXPECT_NEAR(x, kWidth / 2, 1);
    EXPECT_NEAR(y, kHeight / 2, 1);
    f.setPosition(-500, 0, 400);  // the camera rides along
    const auto [x2, y2] = onScreen(-500, 0, 400);
    EXPECT_NEAR(x2, kWidth / 2, 1);
    EXPECT_NEAR(y2, kHeight / 2, 1);
}

}  // namespace
}  // namespace volarium
