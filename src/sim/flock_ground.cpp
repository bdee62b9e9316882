/*
 * Swaps the ground and its cached height bounds together; null clears both.
 */
#include "sim/flock_ground.h"

namespace volarium {

void FlockGround::set(const Ground* ground) {
    ground_ = ground;
    heightBounds_ = ground != nullptr ? ground->heightBounds() : nullptr;
}

}  // namespace volarium
