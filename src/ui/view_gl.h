#pragma once

#include <QOpenGLWidget>
#include <QPoint>

#include <functional>
#include <memory>

#include "camera/camera.h"
#include "gfx/flock_look.h"
#include "gfx/gl_renderer.h"
#include "gfx/mat4.h"
#include "gfx/scene_batcher.h"
#include "sim/flock.h"
#include "sim/frame_record.h"
#include "ui/view_settings.h"

namespace volarium {

class CameraControl;
class Simulation;

/// The 3-D view: the drawing context and its renderer, the camera and the mouse. Its first paint
/// sets up the scene. A frame is two calls: advanceFrame moves the flock a frame, then a paint
/// draws what that frame recorded; a paint alone (an expose, a resize) draws the same frame again.
class ViewGL : public QOpenGLWidget {
public:
    ViewGL(Simulation& doc, const ViewSettings& settings, const TickSource& ticks,
           QWidget* parent = nullptr);
    ~ViewGL() override;

    Camera& camera() { return camera_; }
    /// Where the flyers' size comes from (the control panel's slider); 70 world units without.
    void setFlyerSizeSource(std::function<int()> size) { flyerSize_ = std::move(size); }
    /// How the flock is drawn now: the settings' shape, mode, colour and numbering, the slider's
    /// size, the hovered flyer and the camera.
    FlockLook look() const;
    /// The camera placed for the frame, then the document advanced a frame into the record the
    /// next paint draws: a followed flyer is seen where its frame began.
    void advanceFrame();
    /// The idle pass's share of a change of shape or drawing mode: one more flyer takes it.
    void rebuildNextMesh();
    /// Flyers drawn with a shape of their own.
    int meshCount() const { return batcher_.meshCount(); }
    /// The shape flyer `index` is drawn in now.
    MeshType shapeOf(int index) const { return batcher_.shapeOf(index, look()); }
    /// The camera operations that drags and clicks run; set by the main window.
    void setCameraControl(CameraControl* control) { cameraControl_ = control; }
    /// Re-picks the flyer under the cursor (once per idle pass); none when it is outside.
    void updateHoverFromCursor();
    /// The flyer drawn at (x, y) in view pixels, or kNoFlyer or more for none.
    int pickAt(int x, int y);
    /// Index of the flyer under the mouse cursor, or -1.
    int hoveredFlyer() const { return hoveredFlyer_; }
    /// After flyer `index` left the flock: the pointer's highlight stays on the flyer it was on.
    void afterFlyerRemoved(int index) { hoveredFlyer_ = indexAfterRemoval(hoveredFlyer_, index); }
    /// Drawing contexts made after the scene was set up, each with its renderer made again.
    int contextsRebuilt() const { return contextsRebuilt_; }

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Simulation* doc_;
    const ViewSettings* settings_;
    SceneBatcher batcher_;
    std::unique_ptr<GlRenderer> renderer_;  ///< in the current context; none before the first
    FrameRecord record_;                    ///< the last frame's, which a paint draws
    Mat4 frameView_ = Mat4::identity();     ///< the camera's view as that frame began
    FrameRecord pickRecord_;                ///< the last picking pass's
    int viewWidth_ = 1;                     ///< the framebuffer's size, device pixels
    int viewHeight_ = 1;
    std::function<int()> flyerSize_;
    Camera camera_;
    CameraControl* cameraControl_ = nullptr;
    int hoveredFlyer_ = -1;
    int contextsRebuilt_ = 0;
    QMetaObject::Connection contextGone_;  ///< frees the renderer when Qt replaces the context
    int hoverPickFrame_ = 0;
    bool tracking_ = false;  ///< a previous cursor position is known
    QPoint previous_;
    bool leftWasDown_ = false;
    bool rightWasDown_ = false;
};

}  // namespace volarium
