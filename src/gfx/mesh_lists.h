#pragma once

#include <GL/gl.h>

#include "base/scene_renderer.h"
#include "gfx/mesh_table.h"

namespace volarium {

/// Compiles one mesh table into a list of the given primitive. Points and triangles carry each
/// face corner's normal and its vertex times the compile factor; lines draw each face's three
/// edges a-b, b-c, c-a without normals, so shared edges are drawn twice. 0 when GL has no list
/// name to give.
ListId buildMeshList(const MeshTable& table, GLenum primitive);

/// The primitive a drawing mode compiles flyer parts in.
GLenum meshPrimitive(DrawMode mode);

/// The normals a part is compiled with in a drawing mode: smooth only for Gouraud, and never for
/// the tetrahedron, whose faces are meant to look flat.
NormalSet meshNormals(FlyerPart part, DrawMode mode);

/// The part's list for the mode.
ListId compileFlyerPart(FlyerPart part, DrawMode mode);

}  // namespace volarium
