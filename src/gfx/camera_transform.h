#pragma once

#include "gfx/mat4.h"

namespace volarium {

class Camera;
struct CameraView;

/// Puts the camera's view transform on the current matrix (after the identity): its roll, pitch
/// and yaw, then minus the followed flyer's position and the eye (or the gliding eye).
void applyCamera(Camera& camera);

/// The view transform applyCamera puts on the identity for this view: world to eye coordinates.
Mat4 viewMatrix(const CameraView& view);

}  // namespace volarium
