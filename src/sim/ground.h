#pragma once

namespace volarium {

/// What the flight rules ask of the landscape under them.
class Ground {
public:
    virtual ~Ground() = default;
    /// True while the landscape's surface is built: land avoidance runs and y does not wrap.
    virtual bool isBuilt() const = 0;
    /// True when the point, already wrapped into the world box, is below the surface at (x, z),
    /// structures included.
    virtual bool isBelowGround(float x, float y, float z) const = 0;
};

}  // namespace volarium
