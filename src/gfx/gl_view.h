#pragma once

namespace volarium {

/// The four lights and the material of every lit surface: ambient 0.2 everywhere, diffuse white,
/// grey and dimmer greys, a specular highlight from the second light; colour material drives the
/// diffuse colour. Enables, in order: colour material, lights 0 to 3, lighting, normalisation of
/// normals, back-face culling.
void setupLighting();

/// The four directional lights' positions, in world coordinates: call after the camera
/// transform in every pass.
void placeLights();

/// Viewport and perspective for a view of the given size: 45 degrees vertically, near 10, far
/// 5000. A height of 0 counts as 1. Leaves the modelview matrix current and identity.
void setProjection(int width, int height);

}  // namespace volarium
