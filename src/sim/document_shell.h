#pragma once

namespace volarium {

/// Which flyers show their number label.
enum class NumberingMode : int { Full = 0, MouseOver = 1, None = 2 };

/// What the simulation asks of the window around it: the control panel's sliders and read-outs,
/// the 3-D view's hover state and the render thread. The defaults are the headless program's
/// answers (no window, no render thread, the panel's initial slider positions).
class DocumentShell {
public:
    virtual ~DocumentShell() = default;

    /// Position of the flyer-size slider: every flyer's size in world units (15..250).
    virtual int meshSize() const { return 70; }
    /// Index of the flyer under the mouse cursor, or -1.
    virtual int hoveredFlyer() const { return -1; }
    /// Which flyers the view numbers.
    virtual NumberingMode numberingMode() const { return NumberingMode::MouseOver; }
    /// False while a modal render thread paces the frames: the flock list must not change then.
    virtual bool renderThreadDone() const { return true; }

    /// The flock has `count` flyers, after its set-up and after every change of its size: the
    /// "Number of Flyers" read-out and the count slider show it.
    virtual void showFlyerCount(int /*count*/) {}
    /// After the flock shrank: the camera leaves a removed flyer.
    virtual void afterFlockShrink(int /*flyerCount*/) {}
    /// The "Frames per Second" read-out.
    virtual void showFrameRate(int /*framesPerSecond*/) {}
};

}  // namespace volarium
