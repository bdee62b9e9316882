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

/// The camera panel's sliders with no panel on screen, keeping what the window's panel would
/// show of the camera for the page to show.
class PageCameraPanel : public SliderPanel {
public:
    void showCameraSettings(int distance, int elevation, int rotation) override {
        distance_ = distance;
        elevation_ = elevation;
        rotation_ = rotation;
    }
    void showCameraTarget(const std::string& text) override { target_ = text; }

    int distance() const { return distance_; }
    int elevation() const { return elevation_; }
    int rotation() const { return rotation_; }
    /// "Camera On: Landscape", "Camera On: Boid 3".
    const std::string& target() const { return target_; }

private:
    int distance_ = 0;
    int elevation_ = 0;
    int rotation_ = 0;
    std::string target_ = "Camera On: Landscape";
};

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

    /// The camera's operations, as the window's panel, keys and mouse work them.
    CameraControl& control() { return rig_->control; }
    const CameraControl& control() const { return rig_->control; }
    const PageCameraPanel& panel() const { return panel_; }
    /// Whether the camera glides: the view should be drawn again though nothing flies.
    bool gliding() const { return rig_->camera.transitioning(); }
    /// The camera put where `start` says, as a run's camera starts, from whatever it did.
    void startCamera(const CameraStart& start);
    /// Where a run's camera would start to show what this one shows, as far as --camera,
    /// --camera-distance and --camera-elevation say it: the flyer it rides with or the orbit,
    /// and the distance and elevation once moved from where a camera starts. Riding with a
    /// predator, which no option starts, it is the landscape view.
    CameraStart cameraStart() const;
    /// The same view of another flock, `doc` on `ticks`: the camera rides with the flyer it
    /// rode with, by index, or orbits, from the same sliders.
    void watch(Simulation& doc, const TickSource& ticks);
    /// Shapes and drawing modes follow the look: the next flyer's, as an idle pass of the window
    /// changes one; true while some flyer is still drawn otherwise.
    bool rebuildNextMesh();

private:
    PageView(const char* selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context,
             std::unique_ptr<GlRenderer> renderer, Simulation& doc, const TickSource& ticks);
    /// A camera on a flock, worked by the view's sliders.
    struct Rig {
        Rig(const TickSource& ticks, Simulation& doc, CameraPanel& panel)
            : camera(ticks), control(camera, doc, panel) {}
        Camera camera;
        CameraControl control;
    };
    /// The canvas's size on the page in device pixels.
    void layoutSize(int& width, int& height) const;

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    std::unique_ptr<GlRenderer> renderer_;  ///< goes before its context
    SceneBatcher batcher_;
    Mat4 frameView_ = Mat4::identity();  ///< the camera's view as the frame began
    PageCameraPanel panel_;
    std::unique_ptr<Rig> rig_;
};

}  // namespace volarium
