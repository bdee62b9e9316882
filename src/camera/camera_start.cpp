#include "camera/camera_start.h"

#include "camera/camera_control.h"

namespace volarium {

void startCamera(const CameraStart& start, CameraControl& control, CameraPanel& panel,
                 Camera& camera) {
    if (start.mode == CameraStartMode::Follow) {
        control.setFollowedFlyer(start.followed);
        control.followFlyer();
    }
    if (start.distance) {
        panel.setPosition(CameraSlider::Distance, *start.distance);
    }
    if (start.elevation) {
        panel.setPosition(CameraSlider::Elevation, *start.elevation);
    }
    control.updateCamera();
    camera.endTransition();  // a run starts where it was asked to, not on the way there
}

void turnOrbit(const CameraStart& start, CameraControl& control, double seconds) {
    if (start.mode != CameraStartMode::Orbit) {
        return;
    }
    control.setTurn(start.orbitDegreesPerSecond * seconds);
    control.updateCamera();
}

}  // namespace volarium
