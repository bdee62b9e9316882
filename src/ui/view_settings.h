#pragma once

#include "base/point3.h"
#include "gfx/flock_look.h"

namespace volarium {

/// Which colour the Flyer Colour menu marks.
enum class FlyerColourChoice { White, Yellow, Pink, Custom };

/// What the window shows that the flock never reads: the 3-D view's clear colour, the flyers'
/// drawing mode, shape and colour, which flyers carry their number, and the colour marked in the
/// Flyer Colour menu.
struct ViewSettings {
    Point3 backgroundColour = kDefaultBackground;  ///< RGB 0..1
    DrawMode drawMode = DrawMode::Gouraud;
    MeshType meshType = MeshType::SmallBird;
    Point3 flyerRgb = kNamedFlyerColours[0];  ///< RGB 0..1
    NumberingMode numbering = NumberingMode::MouseOver;
    FlyerColourChoice flyerColour = FlyerColourChoice::White;
};

}  // namespace volarium
