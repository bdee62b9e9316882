#pragma once

#include <array>

#include "base/point3.h"

namespace volarium {

/// The part of the world a pick region sees: the frustum through a square of window pixels,
/// between the near and far planes. Perspective stretches a sphere away from the centre of the
/// view; a test against the frustum's planes allows for that anywhere in the view.
class PickFrustum {
public:
    /// The frustum of the `size` x `size` pixel square centred on window point (x, y) (y up),
    /// for OpenGL's column-major modelview and projection matrices and viewport (x0, y0, width,
    /// height).
    PickFrustum(const double (&model)[16], const double (&projection)[16], const int (&viewport)[4],
                double x, double y, double size);

    /// False only when the sphere lies wholly outside the frustum, so nothing inside it can be
    /// drawn in the region. Spheres near the frustum's edges may pass without touching it.
    bool mayMeet(const Point3& centre, double radius) const;

private:
    /// Each plane as (a, b, c, d) in world coordinates, (a, b, c) of unit length, positive inside.
    std::array<std::array<double, 4>, 6> planes_{};
};

}  // namespace volarium
