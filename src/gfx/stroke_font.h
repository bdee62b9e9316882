#pragma once

#include <span>
#include <string_view>

#include "base/scene_renderer.h"
#include "gfx/number_label.h"

namespace volarium {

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

/// Emits the text as line strokes, one cell per character from the origin along +x, into the
/// list being compiled or straight to GL. The modelview matrix is left translated to the last
/// cell, as the compiled list leaves it.
void emitStrokeText(std::string_view text, const GlyphBox& box);

/// Compiles the label's text list; 0 when GL has no list name to give. The label record itself
/// (width, height, centring) is made by the flyer's rebuild.
ListId makeNumberLabel(const NumberLabel& label);

}  // namespace volarium
