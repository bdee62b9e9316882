/*
 * Gives the perspective matrix for a viewport from the header's angle and clipping planes.
 */
#include "gfx/view_projection.h"

namespace volarium {

Mat4 viewProjection(int width, int height) {
    if (height == 0) {
        height = 1;
    }
    return perspective(kFieldOfView, static_cast<double>(width) / height, kNearPlane, kFarPlane);
}

}  // namespace volarium
