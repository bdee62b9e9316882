#pragma once

namespace volarium {

class Camera;

/// Puts the camera's view transform on the current matrix (after the identity): its roll, pitch
/// and yaw, then minus the followed flyer's position and the eye (or the gliding eye).
void applyCamera(Camera& camera);

}  // namespace volarium
