#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "camera/camera.h"
#include "camera/camera_control.h"
#include "camera/slider_panel.h"
#include "gfx/flock_look.h"
#include "gfx/gl_renderer.h"
#include "gfx/mat4.h"
#include "gfx/scene_batcher.h"

namespace volarium {

class Simulation;
class TickSource;
struct CameraStart;
struct FrameRecord;

/// The window's 3-D view on a page's canvas: a WebGL 2 context, the same camera worked by the
/// panel's sliders with no panel on screen, and the same drawing of a frame's record. The
/// canvas's drawing buffer follows the size the page lays it out at.
class PageView {
public:
    ~PageView();
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    /// A view of `doc` on `ticks` (both must outlive it) in the canvas `selector` names
    /// ("#canvas"), its camera started as `start` says; null, with `error` saying why, when the
    /// browser gives no WebGL 2.
    static std::unique_ptr<PageView> create(const char* selector, Simulation& doc,
                                            const TickSource& ticks, const CameraStart& start,
                                            std::string& error);

    /// How the flock is dressed: the window's defaults until changed.
    FlockLook look;
    /// The clear colour, RGB 0..1.
    Point3 background = kDefaultBackground;

    /// A frame's start, as the window takes it before the flock moves: an orbit turned to
    /// `seconds` of its clock, then the camera's view.
    void placeCamera(double seconds);
    /// The frame's record drawn from there, into a drawing buffer the canvas's size on the page.
    void draw(const FrameRecord& record);
    /// Whether the canvas is laid out at another size than its drawing buffer has, as after the
    /// window was resized: the last frame should be drawn again.
    bool resized() const;

private:
    PageView(const char* selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context,
             std::unique_ptr<GlRenderer> renderer, Simulation& doc, const TickSource& ticks);
    /// The canvas's size on the page in device pixels.
    void layoutSize(int& width, int& height) const;

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    std::unique_ptr<GlRenderer> renderer_;  ///< goes before its context
    SceneBatcher batcher_;
    Mat4 frameView_ = Mat4::identity();  ///< the camera's view as the frame began
    Camera camera_;
    SliderPanel panel_;
    CameraControl control_;
};

}  // namespace volarium
