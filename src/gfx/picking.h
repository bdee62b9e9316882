#pragma once

#include <vector>

#include "base/scene_renderer.h"
#include "gfx/flock_look.h"
#include "gfx/gl_view.h"
#include "gfx/ray_picking.h"

namespace volarium {

class FrameDrawer;
class GlSceneRenderer;
class Simulation;
struct FlockLook;
struct FrameRecord;

/// How a pick finds its candidates.
enum class PickMethod {
    /// Every flyer is drawn in the selection pass.
    Full,
    /// Flyers whose bounding sphere cannot reach the picked pixel draw nothing in the selection
    /// pass. Same answer, a fraction of the cost.
    BoundingSpheres,
};

/// Which flyers may be drawn at window pixel (x, y) (y downwards): those whose bounding sphere
/// meets the pick region's frustum widened by a couple of pixels, which holds anywhere in the
/// view however perspective stretches a shape. A flyer left out cannot be picked there. Takes
/// the viewport and the view's perspective as the selection pass does; leaves the camera
/// transform on the modelview matrix.
std::vector<bool> pickCandidates(const FrameRecord& record, const FrameDrawer& drawer,
                                 const FlockLook& look, const CameraTransform& applyCamera, int x,
                                 int y);

/// Where a pick draws: the renderer and drawer of the view, the record the picking pass fills,
/// and the look the flock is drawn in.
struct PickScene {
    GlSceneRenderer& renderer;
    FrameDrawer& drawer;
    FrameRecord& record;
    const FlockLook& look;
};

/// The flyer drawn at window pixel (x, y) (y downwards): the document's picking pass drawn in a
/// 1 x 1 selection region around it, landscape left out; the nearest minimum depth wins and
/// equal depths go to the lower index. Returns kNoFlyer or more when there is none. Moves
/// nothing: the picking pass only draws each flyer's rule.
int pickFlyer(Simulation& doc, const PickScene& scene, const CameraTransform& applyCamera, int x,
              int y, PickMethod method = PickMethod::BoundingSpheres);

}  // namespace volarium
