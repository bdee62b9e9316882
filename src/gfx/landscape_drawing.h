#pragma once

#include <span>

#include "base/scene_renderer.h"
#include "land/landscape.h"
#include "land/terrain_triangle.h"

namespace volarium {

/// One GL_TRIANGLES with colour, normal and vertex per corner.
void drawFilledTriangle(const TerrainTriangle& triangle);

/// The three edges as GL_LINES segments, each end with its own colour, normal and vertex, in
/// whatever lighting is current.
void drawOutlineTriangle(const TerrainTriangle& triangle);

/// Many triangles filled, or outlined, in one begin/end.
void drawFilledTriangles(std::span<const TerrainTriangle> triangles);
void drawOutlineTriangles(std::span<const TerrainTriangle> triangles);

/// Emits the landscape's geometry as last built: the wall pieces in order (outlines unlit), then
/// the filled surface when it is drawn, then the outline overlay when it is drawn.
void emitLandscapeGeometry(const Landscape& landscape);

/// A list holding the emission of the geometry as last built; 0 when GL has no list name.
ListId compileLandscape(const Landscape& landscape);

/// Draws the landscape lit by its shading, blended, with a less-or-equal depth test, from its
/// list or, when `immediate` (or there is no list), from the geometry as last built. Leaves
/// blending off, lighting on, smooth shading and the depth test at less.
void drawLandscape(const Landscape& landscape, ListId list, bool immediate);

}  // namespace volarium
