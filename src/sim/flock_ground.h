#pragma once

#include <limits>

#include "base/ground.h"
#include "base/height_bounds.h"

namespace volarium {

/// The ground under the flock as the flyers ask about it: a landscape, a test's ground, or none.
/// Keeps the ground's height bounds at hand, since every look-ahead asks them first.
class FlockGround {
public:
    /// Puts `ground` under the flock, or none; it must outlive its use here.
    void set(const Ground* ground);

    /// True while a ground's surface is built: land avoidance runs and heights do not wrap.
    bool isBuilt() const { return ground_ != nullptr && ground_->isBuilt(); }
    /// False without a ground; otherwise the ground's answer. Its bounds answer most points,
    /// inline, without asking the ground: land avoidance asks dozens per flyer and frame.
    bool isBelowGround(float x, float y, float z) const {
        if (heightBounds_ != nullptr) {
            if (heightBounds_->clearlyAbove(x, y, z)) {
                return false;
            }
            if (heightBounds_->clearlyBelow(x, y, z)) {
                return true;
            }
        }
        return ground_ != nullptr && ground_->isBelowGround(x, y, z);
    }
    /// See Ground::highestPoint; infinity without a ground.
    float highestPoint() const {
        return ground_ != nullptr ? ground_->highestPoint()
                                  : std::numeric_limits<float>::infinity();
    }
    /// See Ground::heightBounds; none without a ground.
    const HeightBounds* heightBounds() const { return heightBounds_; }

private:
    const Ground* ground_ = nullptr;
    const HeightBounds* heightBounds_ = nullptr;
};

}  // namespace volarium
