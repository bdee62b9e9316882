#pragma once

#include "platform/display_mode.h"

namespace volarium {

/// The primary output's modes from the X server's RandR extension. Every mode is reported at the
/// root window's depth, counted as 32 bits per pixel on a 24- or 32-bit visual. Reports nothing
/// when there is no X display or no RandR.
class XRandrDisplayModes final : public DisplayModeSource {
public:
    std::vector<DisplayMode> reportedModes() const override;
};

}  // namespace volarium
