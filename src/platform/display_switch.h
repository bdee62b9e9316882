#pragma once

namespace volarium {

/// Changes the primary display's resolution for full screen, for this session only, and puts
/// back the resolution it found.
class DisplaySwitch {
public:
    virtual ~DisplaySwitch() = default;
    /// Switches to `width` x `height`; false when the display cannot (the caller then covers the
    /// unchanged desktop instead).
    virtual bool switchTo(unsigned width, unsigned height) = 0;
    /// Returns to the resolution in use before the first switch; does nothing if none was made.
    virtual void restore() = 0;
};

}  // namespace volarium
