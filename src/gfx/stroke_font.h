#pragma once

#include <span>
#include <vector>

#include "base/point3.h"
#include "gfx/scene_batch.h"

namespace volarium {

/// Cell size of the stroke font, world units.
struct GlyphBox {
    float width = 30.0f;    ///< glyph width
    float height = 30.0f;   ///< glyph height
    float spacing = 10.0f;  ///< gap between neighbouring cells
};

/// Numbers are drawn in white, unlit.
inline constexpr Point3 kLabelColour{1.0f, 1.0f, 1.0f};

/// One straight stroke of a glyph, in fractions of the glyph width (x) and height (y) from the
/// cell's bottom-left corner.
struct Stroke {
    float x0;
    float y0;
    float x1;
    float y1;
};

/// The strokes of a character; empty for a character outside the font, which still takes its
/// cell.
std::span<const Stroke> glyphStrokes(char character);

/// The strokes of `number` as lines in pairs: one cell per digit along the label's x, the whole
/// centred on `at`, turned to face the direction of `camera` from the world's origin (the
/// camera's position, relative to a followed flyer when it follows one) and pushed
/// `cameraOffset` world units that way.
void appendNumberLabel(int number, const GlyphBox& box, const Point3& at, const Point3& camera,
                       float cameraOffset, std::vector<LineVertex>& out);

}  // namespace volarium
