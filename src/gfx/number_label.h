#pragma once

#include <string>

#include "base/scene_object.h"

namespace volarium {

/// Cell size of the stroke font, world units.
struct GlyphBox {
    float width = 30.0f;    ///< glyph width
    float height = 30.0f;   ///< glyph height
    float spacing = 10.0f;  ///< gap between neighbouring cells
};

/// A flyer's number, hung on the flyer and turned towards the camera.
class NumberLabel : public SceneObject {
public:
    NumberLabel(std::string text, const GlyphBox& box, bool centreX, bool centreY);

    const std::string& text() const { return text_; }
    const GlyphBox& glyphBox() const { return box_; }
    /// (glyph width + spacing) x characters - spacing, world units.
    float width() const { return width_; }
    /// The glyph height, world units.
    float height() const { return box_.height; }
    bool centreX() const { return centreX_; }
    bool centreY() const { return centreY_; }
    /// How far the text is pushed along its facing direction, world units; set before each draw.
    float cameraOffset() const { return cameraOffset_; }
    void setCameraOffset(float offset) { cameraOffset_ = offset; }

private:
    std::string text_;
    GlyphBox box_;
    float width_;
    bool centreX_;
    bool centreY_;
    float cameraOffset_ = 0.0f;
};

}  // namespace volarium
