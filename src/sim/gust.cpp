/*
 * Sums the drifts of the gusts that blow at a given time over a given point; they add as vectors,
 * so opposed gusts weaken each other.
 */
#include "sim/gust.h"

#include "base/flight_math.h"
#include "sim/flock_index.h"

namespace volarium {

bool Gust::covers(const Point3& p, bool wrapVertically) const {
    if (!local) {
        return true;
    }
    const Point3 rel = wrappedOffset(centre, p, wrapVertically);
    // Compares squares, which spares a root; the rim counts as inside.
    return rel.x * rel.x + rel.y * rel.y + rel.z * rel.z <= radius * radius;
}

Point3 Gust::drift() const {
    return velocityOf(speed, heading, climb);
}

Point3 windAt(std::span<const Gust> gusts, double t, const Point3& p, bool wrapVertically) {
    Point3 wind;
    for (const Gust& g : gusts) {
        if (g.blowsAt(t) && g.covers(p, wrapVertically)) {
            wind = wind + g.drift();
        }
    }
    return wind;
}

}  // namespace volarium
