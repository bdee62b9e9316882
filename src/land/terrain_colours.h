#pragma once

#include "base/colour.h"
#include "land/landscape_types.h"

namespace volarium {

inline constexpr ColourRGBA kGreenColour{0.0f, 0.75f, 0.0f, 1.0f};
inline constexpr ColourRGBA kChequerDarkColour{0.08f, 0.08f, 0.08f, 1.0f};
inline constexpr ColourRGBA kChequerLightColour{0.86f, 0.86f, 0.86f, 1.0f};
inline constexpr ColourRGBA kSandColour{0.78f, 0.78f, 0.19f, 1.0f};
/// Translucent, so flyers below sea level show through.
inline constexpr ColourRGBA kSeaColour{0.0f, 0.0f, 1.0f, 0.5f};
inline constexpr ColourRGBA kTowerColour{0.47f, 0.19f, 0.0f, 1.0f};
inline constexpr ColourRGBA kPierColour{0.7f, 0.7f, 0.7f, 1.0f};
/// Outlines over the filled surface.
inline constexpr ColourRGBA kOutlineOverSolidColour{1.0f, 0.61f, 0.29f, 1.0f};
/// Outlines on their own, against the sky.
inline constexpr ColourRGBA kOutlineAloneColour{0.08f, 0.08f, 0.08f, 1.0f};

/// The colour of every vertex of an ordinary (not raised) cell under a style.
ColourRGBA styleColour(TerrainStyle style, int row, int column);

inline const ColourRGBA& outlineColour(bool drawSolid) {
    return drawSolid ? kOutlineOverSolidColour : kOutlineAloneColour;
}

}  // namespace volarium
