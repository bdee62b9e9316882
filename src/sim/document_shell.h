#pragma once

namespace volarium {

/// What the simulation asks of the window around it: the control panel's read-outs and the render
/// thread. The defaults are the headless program's answers (no window, no render thread).
class DocumentShell {
public:
    virtual ~DocumentShell() = default;

    /// False while a modal render thread paces the frames: the flock list must not change then.
    virtual bool renderThreadDone() const { return true; }

    /// The flock has `count` flyers, after its set-up and after every change of its size: the
    /// "Number of Flyers" read-out and the count slider show it.
    virtual void showFlyerCount(int /*count*/) {}
    /// After the flock shrank: the camera leaves a removed flyer.
    virtual void afterFlockShrink(int /*flyerCount*/) {}
    /// After flyer `index` left the flock from anywhere in its list, the later ones each one
    /// index down: the camera and the pointer leave it, or follow their flyer down.
    virtual void afterFlyerRemoved(int /*index*/) {}
    /// The "Frames per Second" read-out.
    virtual void showFrameRate(int /*framesPerSecond*/) {}
    /// Frames came slower than the machine can fly the flock (`framesPerSecond` in the last
    /// window), so the flock was cut to `count` flyers: the user is told, or would take the
    /// shrinking for something the flock did.
    virtual void flockCutForSlowFrames(int /*count*/, int /*framesPerSecond*/) {}
};

}  // namespace volarium
