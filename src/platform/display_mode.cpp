/*
 * Turns reported display modes into a sorted list to choose from, with a text for each and the
 * index to select first; nothing is kept between calls.
 */
#include "platform/display_mode.h"

#include <algorithm>

namespace volarium {

std::vector<DisplayMode> fullScreenModes(const std::vector<DisplayMode>& reported) {
    std::vector<DisplayMode> modes;
    for (const DisplayMode& m : reported) {
        if (modes.size() == kMaxListedModes) {
            break;
        }
        if (m.bitsPerPixel == 32) {
            modes.push_back(m);
        }
    }
    // Stable, so equal modes keep the order they were reported in on every platform.
    std::stable_sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        // 1280 x 1024 gives 1310720 and sorts before 1600 x 900 with 1440000; a product past 32
        // bits wraps.
        const std::uint32_t areaA = a.width * a.height;  // unsigned 32-bit, as listed
        const std::uint32_t areaB = b.width * b.height;
        return areaA != areaB ? areaA < areaB : a.bitsPerPixel < b.bitsPerPixel;
    });
    return modes;
}

std::string modeText(const DisplayMode& mode) {
    return std::to_string(mode.width) + " x " + std::to_string(mode.height);
}

std::size_t preselectedIndex(const std::vector<DisplayMode>& modes, const DisplayMode& current) {
    for (std::size_t i = modes.size(); i > 0; --i) {
        if (modes[i - 1] == current) {
            return i - 1;
        }
    }
    // Also the answer for an empty list, where index 0 names no entry.
    return 0;
}

}  // namespace volarium
