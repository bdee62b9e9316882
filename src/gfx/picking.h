#pragma once

#include <vector>

#include "gfx/gl_view.h"

namespace volarium {

class Flyer;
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

/// Radius of a sphere about the flyer's position that holds its body and its wings in every
/// pose of their beat, world units.
double boundingRadius(const Flyer& flyer);

/// Which flyers may be drawn at window pixel (x, y) (y downwards): those whose bounding sphere
/// meets the pick region's frustum widened by a couple of pixels, which holds anywhere in the
/// view however perspective stretches a shape. A flyer left out cannot be picked there. Takes
/// the viewport and the view's perspective as the selection pass does; leaves the camera
/// transform on the modelview matrix.
std::vector<bool> pickCandidates(const Simulation& doc, const CameraTransform& applyCamera, int x,
                                 int y);

/// The flyer drawn at window pixel (x, y) (y downwards): the document's scene drawn in a
/// 1 x 1 selection region around it, landscape left out; the nearest minimum depth wins and
/// equal depths go to the lower index. Returns kNoFlyer or more when there is none. Moves
/// nothing: the selection pass only draws.
int pickFlyer(Simulation& doc, GlSceneRenderer& renderer, const CameraTransform& applyCamera, int x,
              int y, PickMethod method = PickMethod::BoundingSpheres);

}  // namespace volarium
