#pragma once

#include <cstdint>

#include "base/point3.h"

namespace volarium {

class SceneObject;
class NumberLabel;
class Landscape;

/// Flyer shape, as the document's meshType holds it.
enum class MeshType : int { Tetrahedron = 0, SmallBird = 1, AnimatedBird = 2 };

/// Flyer drawing mode, as the document's drawMode holds it.
enum class DrawMode : int { Points = 0, Wireframe = 1, UnlitFlat = 2, Flat = 3, Gouraud = 4 };

/// One compiled part of a flyer's shape.
enum class FlyerPart : int {
    Tetrahedron,
    SmallBird,
    AnimatedBody,
    AnimatedFirstWing,
    AnimatedSecondWing
};

/// A compiled drawing list; 0 means none.
using ListId = std::uint32_t;

/// Everything drawing a frame's record asks of a graphics library: the drawing side draws through
/// this seam, OpenGL implements it for the window, and the tests keep a recorder without a
/// display. The simulation itself never draws.
class SceneRenderer {
public:
    virtual ~SceneRenderer() = default;

    /// True in a pass that makes a picture; false in a picking pass, where nothing moves.
    virtual bool isRenderPass() const = 0;
    virtual void setLighting(bool on) = 0;
    /// Names what is drawn next for picking (a flyer's index).
    virtual void loadName(int name) = 0;

    /// Draws an object's list at its place, scale, facing and colour.
    virtual void drawObject(const SceneObject& object) = 0;
    /// Draws a number label turned towards its look-at target.
    virtual void drawLabel(const NumberLabel& label) = 0;
    /// An unlit overlay line (formation lines, land-probe cross-bars). Lighting is as before
    /// afterwards.
    virtual void drawLine(const Point3& from, const Point3& to, const Point3& colour) = 0;

    /// Compiles one part of a flyer's shape in the primitive and normals the mode asks for.
    virtual ListId compileFlyerPart(FlyerPart part, DrawMode mode) = 0;
    /// Compiles a label's text.
    virtual ListId compileLabel(const NumberLabel& label) = 0;
    /// Compiles the landscape's geometry as last built: walls, filled surface, outlines.
    virtual ListId compileLandscape(const Landscape& landscape) = 0;
    /// Draws the landscape lit by its shading, blended, with a less-or-equal depth test: its
    /// list, or, when `immediate`, its geometry as last built. Afterwards blending is off,
    /// lighting on and the depth test back to less.
    virtual void drawLandscape(const Landscape& landscape, ListId list, bool immediate) = 0;
    virtual void deleteList(ListId id) = 0;
};

}  // namespace volarium
