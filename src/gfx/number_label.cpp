/*
 * Fixes a label's width at construction: three characters in the default box give 40 x 3 - 10 =
 * 110.
 */
#include "gfx/number_label.h"

#include <utility>

namespace volarium {

NumberLabel::NumberLabel(std::string text, const GlyphBox& box, bool centreX, bool centreY)
    : text_(std::move(text)),
      box_(box),
      width_((box.width + box.spacing) * static_cast<float>(text_.size()) - box.spacing),
      centreX_(centreX),
      centreY_(centreY) {}

}  // namespace volarium
