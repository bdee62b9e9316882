#pragma once

#include "base/point3.h"
#include "gfx/mat4.h"

namespace volarium {

struct FlyerPose;

/// The turn that brings the model's +z (the nose) along `direction`, as the drawing's direction
/// and facing rules make it: a heading about y, skipped when the direction has no horizontal
/// part, then a pitch about x. Taken from the direction's components, with no angle computed;
/// a zero direction gives the identity.
Mat4 facingTurn(const Point3& direction);

/// The model matrix of a flyer's body: at `position`, scaled per world
/// axis by `scale`, its nose along `direction` and turned `roll` degrees about it.
Mat4 flyerTransform(const Point3& position, const Point3& direction, const Point3& scale,
                    float roll = 0.0f);
/// The same with one scale on every axis.
Mat4 flyerTransform(const Point3& position, const Point3& direction, float scale,
                    float roll = 0.0f);

/// The model matrix of a wing of the animated bird, a child of the body facing (0, 0, 1) in it:
/// the body's place, scale and turn, then `wingRoll` degrees more about the nose. The first wing
/// (on +x) takes the pose's wingRoll, the second its negative.
Mat4 wingTransform(const Point3& bodyPosition, const Point3& bodyDirection, const Point3& scale,
                   float wingRoll, float bodyRoll = 0.0f);

/// A flyer's model matrices as its pose is drawn: the body's, and for the animated
/// bird its first wing's (at the pose's wing roll) and its second's (at minus that).
struct FlyerMatrices {
    Mat4 body;
    Mat4 firstWing;
    Mat4 secondWing;
};

/// The matrices of a flyer drawn `scale` times its mesh's size, the wings' only when `wings`:
/// its heading worked out once for all three, and one sine and cosine for both wings.
FlyerMatrices flyerMatrices(const FlyerPose& pose, float scale, bool wings);

/// Where a number label's text goes and how it is centred.
struct LabelPlacement {
    float width = 0.0f;   ///< the text's width, world units
    float height = 0.0f;  ///< the glyphs' height, world units
    bool centreX = false;
    bool centreY = false;
};

/// The model matrix of a number label hung at `at`, its parent's position plus its own (not
/// turned with what it hangs on), facing `target`, the look-at target's stored position, which
/// the facing rule reads as a direction, pushed `cameraOffset` along that facing and centred as
/// `placement` asks.
Mat4 labelTransform(const Point3& at, const Point3& target, float cameraOffset,
                    const LabelPlacement& placement);

}  // namespace volarium
