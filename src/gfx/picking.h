#pragma once

#include "gfx/gl_view.h"

namespace volarium {

class GlSceneRenderer;
class Simulation;

/// Any pick result of this value or more names no flyer.
inline constexpr int kNoFlyer = 200;

/// How a pick finds its candidates.
enum class PickMethod {
    /// Every flyer is drawn in the selection pass.
    Full,
    /// Flyers whose bounding sphere cannot reach the picked pixel draw nothing in the selection
    /// pass. Same answer, a fraction of the cost.
    BoundingSpheres,
};

/// The flyer drawn at window pixel (x, y) (y downwards): the document's scene drawn in a
/// 1 x 1 selection region around it, landscape left out; the nearest minimum depth wins and
/// equal depths go to the lower index. Returns kNoFlyer or more when there is none. Moves
/// nothing: the selection pass only draws.
int pickFlyer(Simulation& doc, GlSceneRenderer& renderer, const CameraTransform& applyCamera, int x,
              int y, PickMethod method = PickMethod::BoundingSpheres);

}  // namespace volarium
