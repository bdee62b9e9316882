#pragma once

#include <QOpenGLWidget>
#include <QPoint>

#include <functional>

#include "camera/camera.h"
#include "gfx/flock_look.h"
#include "gfx/frame_drawing.h"
#include "gfx/gl_scene_renderer.h"
#include "sim/flock.h"
#include "sim/frame_record.h"
#include "ui/view_settings.h"

namespace volarium {

class CameraControl;
class Simulation;

/// The 3-D view: the drawing context, the camera, the mouse and every list drawn with. Its first
/// paint sets up the scene; every paint advances the document one frame and draws its record.
class ViewGL : public QOpenGLWidget {
public:
    ViewGL(Simulation& doc, const ViewSettings& settings, GlSceneRenderer& renderer,
           const TickSource& ticks, QWidget* parent = nullptr);
    ~ViewGL() override;

    Camera& camera() { return camera_; }
    /// Where the flyers' size comes from (the control panel's slider); 70 world units without.
    void setFlyerSizeSource(std::function<int()> size) { flyerSize_ = std::move(size); }
    /// How the flock is drawn now: the settings' shape, mode, colour and numbering, the slider's
    /// size, the hovered flyer and the camera.
    FlockLook look() const;
    /// The idle pass's share of a change of shape or drawing mode: one flyer's mesh rebuilt.
    void rebuildNextMesh();
    /// Flyers with a mesh built in this view's context.
    int meshCount() const { return drawer_.meshCount(); }
    /// The shape flyer `index` is drawn in now.
    MeshType shapeOf(int index) const { return drawer_.shapeOf(index, look()); }
    /// The camera operations that drags and clicks run; set by the main window.
    void setCameraControl(CameraControl* control) { cameraControl_ = control; }
    /// Re-picks the flyer under the cursor (once per idle pass); none when it is outside.
    void updateHoverFromCursor();
    /// The flyer drawn at (x, y) in view pixels, or 200 or more for none.
    int pickAt(int x, int y);
    /// Index of the flyer under the mouse cursor, or -1.
    int hoveredFlyer() const { return hoveredFlyer_; }
    /// After flyer `index` left the flock: the pointer's highlight stays on the flyer it was on.
    void afterFlyerRemoved(int index) { hoveredFlyer_ = indexAfterRemoval(hoveredFlyer_, index); }
    /// Drawing contexts made after the scene was set up, each with every list made again.
    int contextsRebuilt() const { return contextsRebuilt_; }

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    /// Makes the background colour the clear colour; the context must be current.
    void useBackgroundColour();
    Simulation* doc_;
    const ViewSettings* settings_;
    GlSceneRenderer* renderer_;
    FrameDrawer drawer_;
    FrameRecord record_;  ///< the last frame's, or the last picking pass's
    std::function<int()> flyerSize_;
    Camera camera_;
    CameraControl* cameraControl_ = nullptr;
    int hoveredFlyer_ = -1;
    int contextsRebuilt_ = 0;
    QMetaObject::Connection contextGone_;  ///< frees the lists when Qt replaces the context
    int hoverPickFrame_ = 0;
    bool tracking_ = false;  ///< a previous cursor position is known
    QPoint previous_;
    bool leftWasDown_ = false;
    bool rightWasDown_ = false;
};

}  // namespace volarium
