#pragma once

#include <functional>

#include "base/flyer_shape.h"
#include "gfx/flock_look.h"
#include "gfx/mat4.h"

namespace volarium {

struct FrameRecord;

/// Radius of a sphere about a flyer's position that holds its body and its wings in every pose
/// of their beat, world units, for a flyer of `shape` drawn `size` world units large.
double boundingRadius(MeshType shape, float size);

/// What a pick looks through: the camera's view matrix, the view's projection and the viewport's
/// size in pixels (its corner at the window's origin).
struct PickView {
    Mat4 view;
    Mat4 projection;
    int width = 0;
    int height = 0;
};

/// How the flock is drawn, as far as picking sees it: each flyer's shape by its index, as
/// SceneBatcher::shapeOf gives it, and the size every flyer is drawn, world units.
struct FlockShapes {
    std::function<MeshType(int index)> shapeOf;
    float size = 70.0f;
};

/// Side of the square of window pixels a pick looks at: anything drawn in it is under the pointer.
inline constexpr double kPickSquare = 1.0;

/// The flyer a pick finds and how far away: the least window depth (0 at the near plane, 1 at
/// the far) of its drawn faces inside the pick square.
struct FlyerHit {
    int flyer = kNoFlyer;
    double depth = 1.0;
};

/// The flyer drawn at window pixel (x, y) (y downwards, as the view's pickAt takes it), worked
/// out on the CPU from the record's poses: the ray through the window point (x, height - y),
/// widened to the kPickSquare square of pixels centred on it.
/// Flyers whose bounding sphere misses that narrow frustum are passed over; of the rest, each
/// mesh triangle of the body (and of both wings of the animated bird, at plus and minus its
/// wing roll) that faces the camera is clipped to the frustum, and a flyer with any of a face
/// left is hit at the least depth left. The nearest hit wins, equal depths going to the lower
/// index. `flyer` is kNoFlyer when nothing is hit. `square` is the square's side, pixels.
FlyerHit nearestFlyerHit(const FrameRecord& record, const FlockShapes& shapes, const PickView& view,
                         int x, int y, double square = kPickSquare);

/// The index of the flyer nearestFlyerHit finds, or kNoFlyer.
int pickFlyerByRay(const FrameRecord& record, const FlockShapes& shapes, const PickView& view,
                   int x, int y);

}  // namespace volarium
