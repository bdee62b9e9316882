#pragma once

#include "gfx/mat4.h"

namespace volarium {

struct CameraView;

/// The camera's view of one frame as a matrix: world to eye coordinates.
Mat4 viewMatrix(const CameraView& view);

}  // namespace volarium
