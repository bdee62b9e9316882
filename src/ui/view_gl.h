#pragma once

#include <QOpenGLWidget>

#include "camera/camera.h"
#include "gfx/gl_scene_renderer.h"

namespace volarium {

class Simulation;

/// The 3-D view: the drawing context, the camera and the mouse. Its first paint sets up the
/// scene; every paint draws one frame, which steps the flock.
class ViewGL : public QOpenGLWidget {
public:
    ViewGL(Simulation& doc, GlSceneRenderer& renderer, const TickSource& ticks,
           QWidget* parent = nullptr);
    ~ViewGL() override;

    Camera& camera() { return camera_; }
    /// Index of the flyer under the mouse cursor, or -1.
    int hoveredFlyer() const { return hoveredFlyer_; }

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    Simulation* doc_;
    GlSceneRenderer* renderer_;
    Camera camera_;
    int hoveredFlyer_ = -1;
};

}  // namespace volarium
