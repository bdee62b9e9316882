#pragma once

#include <limits>

#include "base/ground.h"

namespace volarium {

class HeightBounds;

/// The ground under the flock as the flyers ask about it: a landscape, a test's ground, or none.
/// Keeps the ground's height bounds at hand, since every look-ahead asks them first.
class FlockGround {
public:
    /// Puts `ground` under the flock, or none; it must outlive its use here.
    void set(const Ground* ground);

    /// True while a ground's surface is built: land avoidance runs and heights do not wrap.
    bool isBuilt() const { return ground_ != nullptr && ground_->isBuilt(); }
    /// False without a ground; otherwise the ground's answer, after its bounds.
    bool isBelowGround(float x, float y, float z) const;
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
