#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "camera/camera_control.h"
#include "camera/slider_panel.h"
#include "gfx/flock_look.h"
#include "gfx/gl_renderer.h"
#include "gfx/mat4.h"
#include "gfx/scene_batcher.h"
#include "offscreen/offscreen_context.h"

namespace volarium {

class Simulation;
class TickSource;
struct FrameRecord;

/// The window's 3-D view with no window: the same state, camera, lights and drawing of a frame's
/// record, into an offscreen context of a fixed size. Its camera is worked by the panel's
/// sliders as the window's is, with nothing on screen.
class OffscreenView {
public:
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    /// A view of `doc` on `ticks` (both must outlive it), `width` x `height` pixels, current;
    /// null, with `error` saying why, when OpenGL cannot be had without a display.
    static std::unique_ptr<OffscreenView> create(Simulation& doc, const TickSource& ticks,
                                                 int width, int height, std::string& error);

    /// How the flock is dressed: the window's defaults until changed. Its camera is this view's.
    FlockLook look;
    /// The clear colour, RGB 0..1.
    Point3 background = kDefaultBackground;

    Camera& camera() { return camera_; }
    CameraControl& cameraControl() { return control_; }
    SliderPanel& panel() { return panel_; }

    /// A frame's start, as the window takes it before the flock moves: the camera's view.
    void placeCamera();
    /// The frame's record drawn from there.
    void draw(const FrameRecord& record);
    /// The picture drawn, RGBA, the bottom row first.
    void readPixels(std::vector<std::uint8_t>& pixels) const { context_->readPixels(pixels); }
    int width() const { return context_->width(); }
    int height() const { return context_->height(); }

private:
    OffscreenView(std::unique_ptr<OffscreenContext> context, std::unique_ptr<GlRenderer> renderer,
                  Simulation& doc, const TickSource& ticks);

    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<GlRenderer> renderer_;  ///< goes before its context
    SceneBatcher batcher_;
    Mat4 frameView_ = Mat4::identity();  ///< the camera's view as the frame began
    Camera camera_;
    SliderPanel panel_;
    CameraControl control_;
};

}  // namespace volarium
