#include "gfx/pick_frustum.h"

#include <cmath>

namespace volarium {

PickFrustum::PickFrustum(const double (&model)[16], const double (&projection)[16],
                         const int (&viewport)[4], double x, double y, double size) {
    // Rows of projection x modelview: world point to clip coordinates.
    double clip[4][4] = {};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            for (int k = 0; k < 4; ++k) {
                clip[row][col] += projection[k * 4 + row] * model[col * 4 + k];
            }
        }
    }
    // The square's sides in normalised device coordinates.
    const double width = viewport[2] > 0 ? viewport[2] : 1;
    const double height = viewport[3] > 0 ? viewport[3] : 1;
    const double cx = 2.0 * (x - viewport[0]) / width - 1.0;
    const double cy = 2.0 * (y - viewport[1]) / height - 1.0;
    const double hx = size / width;
    const double hy = size / height;
    // Each side: lower <= clip[axis] / w <= upper, as linear inequalities in the point (w > 0
    // inside the frustum; the side planes pass through the eye).
    const auto bound = [&](int axis, double lower, double upper, std::size_t at) {
        for (int col = 0; col < 4; ++col) {
            planes_[at][col] = clip[axis][col] - lower * clip[3][col];
            planes_[at + 1][col] = upper * clip[3][col] - clip[axis][col];
        }
    };
    bound(0, cx - hx, cx + hx, 0);
    bound(1, cy - hy, cy + hy, 2);
    bound(2, -1.0, 1.0, 4);  // near and far
    for (auto& plane : planes_) {
        const double length =
            std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        if (length > 0.0) {
            for (double& term : plane) {
                term /= length;
            }
        }
    }
}

bool PickFrustum::mayMeet(const Point3& centre, double radius) const {
    for (const auto& plane : planes_) {
        if (plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3] < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace volarium
