#pragma once

#include "gfx/mat4.h"

namespace volarium {

/// The view's vertical field of view, degrees.
inline constexpr double kFieldOfView = 45.0;
/// The view's near clipping plane, world units in front of the eye.
inline constexpr double kNearPlane = 10.0;
/// The view's far clipping plane, world units in front of the eye.
inline constexpr double kFarPlane = 5000.0;

/// The view's perspective for a viewport of the given size, as setProjection sets it: 45 degrees
/// vertically, near 10, far 5000. A height of 0 counts as 1.
Mat4 viewProjection(int width, int height);

}  // namespace volarium
