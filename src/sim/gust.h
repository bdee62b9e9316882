#pragma once

#include <span>

#include "base/point3.h"

namespace volarium {

/// A wind that blows for a while over the whole world, or over a sphere of it, adding its drift
/// to every flyer inside.
struct Gust {
    double at = 0.0;        ///< simulated seconds from the start
    double duration = 1.0;  ///< seconds
    float speed = 0.0f;     ///< world units per second
    float heading = 0.0f;   ///< degrees, as the flyers' headings: 0 along -z, 90 along +x
    float climb = 0.0f;     ///< degrees up
    bool local = false;     ///< only within `radius` of `centre`
    Point3 centre;
    float radius = 0.0f;

    bool blowsAt(double t) const { return t >= at && t < at + duration; }
    /// Where `p` lies under it, across the wrap; always for a gust over the whole world.
    bool covers(const Point3& p, bool wrapVertically) const;
    /// Its drift, world units per second.
    Point3 drift() const;

    bool operator==(const Gust&) const = default;
};

/// The drift of every gust blowing at `t` over `p`, world units per second.
Point3 windAt(std::span<const Gust> gusts, double t, const Point3& p, bool wrapVertically);

}  // namespace volarium
