/*
 * Maps a style and a cell to one flat colour; Green, like a value without a case, ends at the
 * final return.
 */
#include "land/terrain_colours.h"

namespace volarium {

ColourRGBA styleColour(TerrainStyle style, int row, int column) {
    switch (style) {
        case TerrainStyle::Chequered:
            // Cells (0, 0) and (1, 1) are dark, (0, 1) is light.
            return (row + column) % 2 == 0 ? kChequerDarkColour : kChequerLightColour;
        case TerrainStyle::Coastline:
            return row <= 2 ? kSandColour : kSeaColour;
        case TerrainStyle::Green:
            break;
    }
    return kGreenColour;
}

}  // namespace volarium
