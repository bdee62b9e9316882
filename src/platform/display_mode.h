#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace volarium {

/// One display resolution and colour depth.
struct DisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    bool operator==(const DisplayMode&) const = default;
};

/// The display modes of the primary display, as the platform reports them, each resolution and
/// depth once.
class DisplayModeSource {
public:
    virtual ~DisplayModeSource() = default;
    /// In the order the platform reports them; empty when they cannot be listed.
    virtual std::vector<DisplayMode> reportedModes() const = 0;
};

/// The most modes a full-screen choice offers.
inline constexpr std::size_t kMaxListedModes = 100;

/// The modes offered for full screen: the first 100 reported with 32 bits per pixel, smallest
/// area first, equal areas by depth.
std::vector<DisplayMode> fullScreenModes(const std::vector<DisplayMode>& reported);

/// A mode as a list shows it: "1024 x 768" (the depth is not shown).
std::string modeText(const DisplayMode& mode);

/// Where a list of `modes` preselects `current`: the last entry equal to it, else the first.
std::size_t preselectedIndex(const std::vector<DisplayMode>& modes, const DisplayMode& current);

}  // namespace volarium
