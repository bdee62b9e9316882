#include "gfx/ray_picking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "gfx/flyer_transform.h"
#include "gfx/mesh_table.h"
#include "gfx/pick_frustum.h"
#include "sim/frame_record.h"
#include "sim/simulation.h"

namespace volarium {

static_assert(kNoFlyer > Simulation::kMaxHeadlessFlyers, "kNoFlyer must name no flyer");

namespace {

/// Farthest reach of a flyer's drawn shape from its origin, world units per unit of scale:
/// wings turn about the origin, so one sphere holds every pose.
double shapeRadius(MeshType type) {
    const auto reach = [](FlyerPart part) {
        const MeshTable& t = meshTable(part, NormalSet::Flat);
        double r = 0.0;
        for (const Point3& v : t.vertices) {
            r = std::max(r, static_cast<double>(v.length()));
        }
        return r * t.compileFactor;
    };
    const auto radius = [&](MeshType shape) {
        double r = 0.0;
        for (const FlyerPart part : partsOf(shape)) {
            r = std::max(r, reach(part));
        }
        return r;
    };
    static const std::array<double, 3> radii = {
        radius(MeshType::Tetrahedron), radius(MeshType::SmallBird), radius(MeshType::AnimatedBird)};
    return radii[static_cast<std::size_t>(type)];
}

/// A column-major 4 x 4 matrix in double precision.
using Wide = std::array<double, 16>;

Wide widened(const Mat4& a) {
    Wide w;
    std::copy(a.m.begin(), a.m.end(), w.begin());
    return w;
}

Wide product(const Wide& a, const Wide& b) {
    Wide r{};
    for (std::size_t col = 0; col < 4; ++col) {
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t k = 0; k < 4; ++k) {
                r[col * 4 + row] += a[k * 4 + row] * b[col * 4 + k];
            }
        }
    }
    return r;
}

/// A point in homogeneous clip coordinates.
struct Clip {
    double x, y, z, w;
};

Clip transformed(const Wide& m, const Point3& p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14],
            m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
}

/// The pick square's frustum in clip coordinates: six linear forms in (x, y, z, w), each
/// non-negative inside. The sides bound x / w and y / w to the square in normalised device
/// coordinates; the last two are the near and far planes.
class ClipFrustum {
public:
    ClipFrustum(double cx, double cy, double hx, double hy)
        : planes_{{{1.0, 0.0, 0.0, hx - cx},
                   {-1.0, 0.0, 0.0, cx + hx},
                   {0.0, 1.0, 0.0, hy - cy},
                   {0.0, -1.0, 0.0, cy + hy},
                   {0.0, 0.0, 1.0, 1.0},
                   {0.0, 0.0, -1.0, 1.0}}} {}

    /// The least window depth of what the frustum keeps of the triangle when it faces the
    /// camera (counter-clockwise on screen, as culling keeps it) and keeps an area; a negative
    /// value when it keeps nothing.
    double frontDepth(const Clip& a, const Clip& b, const Clip& c) const {
        // Wholly outside one plane: the common case, settled without clipping.
        bool inside = true;
        for (const auto& plane : planes_) {
            const double da = distance(plane, a), db = distance(plane, b), dc = distance(plane, c);
            if (da < 0.0 && db < 0.0 && dc < 0.0) {
                return -1.0;
            }
            inside = inside && da >= 0.0 && db >= 0.0 && dc >= 0.0;
        }
        // At most one more corner per plane.
        std::array<Clip, 9> polygon{a, b, c};
        std::size_t count = 3;
        if (!inside) {
            std::array<Clip, 9> next{};
            for (const auto& plane : planes_) {
                std::size_t kept = 0;
                for (std::size_t i = 0; i < count; ++i) {
                    const Clip& p = polygon[i];
                    const Clip& q = polygon[(i + 1) % count];
                    const double dp = distance(plane, p), dq = distance(plane, q);
                    if (dp >= 0.0) {
                        next[kept++] = p;
                    }
                    if ((dp >= 0.0) != (dq >= 0.0)) {
                        const double t = dp / (dp - dq);
                        next[kept++] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y),
                                        p.z + t * (q.z - p.z), p.w + t * (q.w - p.w)};
                    }
                }
                count = kept;
                if (count < 3) {
                    return -1.0;
                }
                polygon = next;
            }
        }
        // Inside the near plane every w is positive: the area on screen has the facing's sign.
        const double x0 = polygon[0].x / polygon[0].w, y0 = polygon[0].y / polygon[0].w;
        double area = 0.0;
        double depth = polygon[0].z / polygon[0].w;
        double px = 0.0, py = 0.0;  // the previous corner, from the first
        for (std::size_t i = 1; i < count; ++i) {
            const double x = polygon[i].x / polygon[i].w - x0;
            const double y = polygon[i].y / polygon[i].w - y0;
            area += px * y - py * x;
            px = x;
            py = y;
            depth = std::min(depth, polygon[i].z / polygon[i].w);
        }
        if (!(area > 0.0)) {
            return -1.0;
        }
        return std::clamp(0.5 * depth + 0.5, 0.0, 1.0);
    }

private:
    static double distance(const std::array<double, 4>& plane, const Clip& p) {
        return plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3] * p.w;
    }

    std::array<std::array<double, 4>, 6> planes_;
};

/// The least depth at which the frustum meets the part's front faces under `clip` (projection,
/// view and model), or a negative value.
double partDepth(const ClipFrustum& frustum, const Wide& clip, FlyerPart part,
                 std::vector<Clip>& corners) {
    const MeshTable& table = meshTable(part, NormalSet::Flat);
    const float f = table.compileFactor;
    corners.clear();
    for (const Point3& v : table.vertices) {
        // As the list was compiled: each coordinate times the factor, in single precision.
        corners.push_back(transformed(clip, {v.x * f, v.y * f, v.z * f}));
    }
    double best = -1.0;
    for (const MeshFace& face : table.faces) {
        const double depth = frustum.frontDepth(
            corners[face.vertices[0]], corners[face.vertices[1]], corners[face.vertices[2]]);
        if (depth >= 0.0 && (best < 0.0 || depth < best)) {
            best = depth;
        }
    }
    return best;
}

}  // namespace

double boundingRadius(MeshType shape, float size) {
    const double scale = std::fabs(size / meshBaseSizeOf(shape));
    // A little over, for the rounding of the vertices as they are transformed.
    return shapeRadius(shape) * scale * 1.01 + 0.01;
}

FlyerHit nearestFlyerHit(const FrameRecord& record, const FlockShapes& shapes, const PickView& view,
                         int x, int y, double square) {
    FlyerHit best;
    bool found = false;
    const int width = std::max(view.width, 1);
    const int height = std::max(view.height, 1);
    // The pick point in window coordinates (y up): the pick square's centre.
    const double wx = x;
    const double wy = view.height - y;

    // The candidates' test: the square's frustum, a pixel wider each side for rounding.
    double viewMatrix[16], projectionMatrix[16];
    for (std::size_t i = 0; i < 16; ++i) {
        viewMatrix[i] = view.view.m[i];
        projectionMatrix[i] = view.projection.m[i];
    }
    const int viewport[4] = {0, 0, width, height};
    const PickFrustum candidates(viewMatrix, projectionMatrix, viewport, wx, wy, square + 2.0);

    const ClipFrustum frustum(2.0 * wx / width - 1.0, 2.0 * wy / height - 1.0, square / width,
                              square / height);
    const Wide projectionView = product(widened(view.projection), widened(view.view));
    std::vector<Clip> corners;
    for (const FlyerPose& pose : record.flyers) {
        const MeshType shape = shapes.shapeOf(pose.index);
        if (!candidates.mayMeet(pose.position, boundingRadius(shape, shapes.size))) {
            continue;
        }
        const float k = shapes.size / meshBaseSizeOf(shape);
        const bool wings = shape == MeshType::AnimatedBird;
        const FlyerMatrices matrices = flyerMatrices(pose, k, wings);
        const auto depthOf = [&](const Mat4& model, FlyerPart part) {
            return partDepth(frustum, product(projectionView, widened(model)), part, corners);
        };
        double depth = -1.0;
        for (const FlyerPart part : partsOf(shape)) {
            const float sign = wingSignOf(part);
            const Mat4& model = sign > 0.0f   ? matrices.firstWing
                                : sign < 0.0f ? matrices.secondWing
                                              : matrices.body;
            const double d = depthOf(model, part);
            if (d >= 0.0 && (depth < 0.0 || d < depth)) {
                depth = d;
            }
        }
        if (depth < 0.0) {
            continue;
        }
        if (!found || depth < best.depth || (depth == best.depth && pose.index < best.flyer)) {
            best = {pose.index, depth};
            found = true;
        }
    }
    return best;
}

int pickFlyerByRay(const FrameRecord& record, const FlockShapes& shapes, const PickView& view,
                   int x, int y) {
    return nearestFlyerHit(record, shapes, view, x, y).flyer;
}

}  // namespace volarium
