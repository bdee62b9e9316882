#include "ui/view_gl.h"

#include <GL/gl.h>

#include "gfx/camera_transform.h"
#include "gfx/gl_view.h"
#include "sim/simulation.h"

namespace volarium {

ViewGL::ViewGL(Simulation& doc, GlSceneRenderer& renderer, const TickSource& ticks, QWidget* parent)
    : QOpenGLWidget(parent), doc_(&doc), renderer_(&renderer), camera_(ticks) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);  // display lists, GL_SELECT
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    setFormat(format);
    doc.setCamera(&camera_);
}

ViewGL::~ViewGL() {
    // Every list belongs to this context: free them while it is still there.
    makeCurrent();
    doc_->releaseGraphics();
    doneCurrent();
}

void ViewGL::initializeGL() {
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glClearColor(0.1f, 0.7f, 1.0f, 0.0f);
    setupLighting();
    // A new context after the first: the flyers' lists are gone with the old one.
    if (doc_->isSetUp()) {
        doc_->releaseGraphics();
        doc_->rebuildAllMeshes();
    }
}

void ViewGL::resizeGL(int width, int height) {
    setProjection(width, height);
}

void ViewGL::paintGL() {
    if (!doc_->isSetUp()) {
        doc_->setUpScene();
    }
    drawFrame(*doc_, [this] { applyCamera(camera_); });
    // The picture has no alpha of its own (the translucent sea blends with what lies below it),
    // but the window composes this view through its alpha: make it opaque.
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
}

}  // namespace volarium
