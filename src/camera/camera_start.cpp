/*
 * Applies a run's start settings through the camera control: mode, sliders, orbit, then one
 * placement.
 */
#include "camera/camera_start.h"

#include "camera/camera.h"
#include "camera/camera_control.h"

namespace volarium {

// Orbit gives Landscape too: it is that view, turning.
CameraMode cameraModeAtStart(const CameraStart& start) {
    return start.mode == CameraStartMode::Follow ? CameraMode::Boid : CameraMode::Landscape;
}

void startCamera(const CameraStart& start, CameraControl& control, Camera& camera) {
    if (start.mode == CameraStartMode::Follow) {
        control.setFollowedFlyer(start.followed);
        control.followFlyer();
    }
    // The slider position for a shown distance depends on the mode, so followFlyer must come
    // first.
    if (start.distance) {
        control.setShownDistance(*start.distance);
    }
    if (start.elevation) {
        control.setShownElevation(*start.elevation);
    }
    if (start.mode == CameraStartMode::Orbit) {
        control.startOrbit(start.orbitDegreesPerSecond);
    }
    // The two setters only move sliders; this call places the camera from them.
    control.updateCamera();
    camera.endTransition();  // a run starts where it was asked to, not on the way there
}

}  // namespace volarium
