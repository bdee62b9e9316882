#include "sim/flock_ground.h"

#include "base/height_bounds.h"

namespace volarium {

void FlockGround::set(const Ground* ground) {
    ground_ = ground;
    heightBounds_ = ground != nullptr ? ground->heightBounds() : nullptr;
}

bool FlockGround::isBelowGround(float x, float y, float z) const {
    if (heightBounds_ != nullptr && heightBounds_->clearlyAbove(x, y, z)) {
        return false;
    }
    return ground_ != nullptr && ground_->isBelowGround(x, y, z);
}

}  // namespace volarium
