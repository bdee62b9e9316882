#pragma once

#include "base/scene_object.h"
#include "gfx/number_label.h"

namespace volarium {

/// Turns the modelview matrix so that the model's +z (the nose) points along the object's
/// direction, after its parent's yaw, pitch and roll when it has a parent: yaws, then pitches,
/// then rolls, the parent's before the object's own at each stage.
void applyDirectionRule(const SceneObject& object);

/// Turns the modelview matrix so that +z points along the target's stored position (relative to
/// the target's own parent), without roll.
void applyFacingRule(const SceneObject& target);

/// Draws the object's list at its parent's and its own position, scaled, turned by the facing
/// rule towards its look-at target or else by the direction rule, in its colour. Without a list
/// nothing is drawn and the matrix is not touched.
void drawObject(const SceneObject& object);

/// Draws a label's list at its parent's position (not turned with the parent), facing its
/// look-at target and pushed cameraOffset towards it, centred as the label asks.
void drawLabel(const NumberLabel& label);

}  // namespace volarium
