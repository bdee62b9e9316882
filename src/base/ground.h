#pragma once

#include <limits>

namespace volarium {

class HeightBounds;

/// What the flight rules ask of the landscape under them.
class Ground {
public:
    virtual ~Ground() = default;
    /// True while the landscape's surface is built: land avoidance runs and y does not wrap.
    virtual bool isBuilt() const = 0;
    /// True when the point, already wrapped into the world box, is below the surface at (x, z),
    /// structures included.
    virtual bool isBelowGround(float x, float y, float z) const = 0;
    /// A height at or above which no point is below ground; infinity when not known. Lets land
    /// avoidance skip look-aheads that cannot touch anything.
    virtual float highestPoint() const { return std::numeric_limits<float>::infinity(); }
    /// Cheap bounds that answer most points in the air before isBelowGround is asked, or none.
    /// They stay at one address for the ground's life and follow every rebuild.
    virtual const HeightBounds* heightBounds() const { return nullptr; }
};

}  // namespace volarium
