#pragma once

#include "base/point3.h"
#include "sim/document_shell.h"

namespace volarium {

/// Which colour the Flyer Colour menu marks.
enum class FlyerColourChoice { White, Yellow, Pink, Custom };

/// What the window shows that the flock never reads: the 3-D view's clear colour, which flyers
/// carry their number, and the colour marked in the Flyer Colour menu.
struct ViewSettings {
    Point3 backgroundColour{0.1f, 0.7f, 1.0f};  ///< RGB 0..1
    NumberingMode numbering = NumberingMode::MouseOver;
    FlyerColourChoice flyerColour = FlyerColourChoice::White;
};

}  // namespace volarium
