#pragma once

#include <functional>

#include "gfx/view_projection.h"

namespace volarium {

class FrameDrawer;
class Simulation;
struct FlockLook;
struct FrameRecord;

/// Puts the view transform on the modelview matrix (the camera's apply).
using CameraTransform = std::function<void()>;

/// The four lights and the material of every lit surface: ambient 0.2 everywhere, diffuse white,
/// grey and dimmer greys, a specular highlight from the second light; colour material drives the
/// diffuse colour. Enables, in order: colour material, lights 0 to 3, lighting, normalisation of
/// normals, back-face culling.
void setupLighting();

/// The four directional lights' positions, in world coordinates: call after the camera
/// transform in every pass.
void placeLights();

/// The 3-D view's state from its start: depth test, smooth shading, the nicest perspective
/// correction, then setupLighting. Every view draws in it, with or without a window.
void setupView();

/// Multiplies the current matrix by the view's perspective: 45 degrees vertically, near 10, far
/// 5000, for `aspect` = width / height.
void multiplyPerspective(double aspect);

/// Viewport and perspective for a view of the given size. A height of 0 counts as 1. Leaves the
/// modelview matrix current and identity.
void setProjection(int width, int height);

/// A frame's start in the current framebuffer: clear colour and depth, then on the identity
/// modelview matrix the camera transform and the lights.
void beginFrame(const CameraTransform& applyCamera);

/// One frame of the 3-D view into the current framebuffer: beginFrame; then the document advances a
/// frame, leaving it in `record`, and `drawer` draws that record in `look`. The camera is placed
/// first, so a followed flyer is seen where its frame began, as it is drawn.
void drawFrame(Simulation& doc, FrameRecord& record, FrameDrawer& drawer, const FlockLook& look,
               const CameraTransform& applyCamera);

}  // namespace volarium
