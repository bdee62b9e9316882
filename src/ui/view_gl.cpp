#include "ui/view_gl.h"

#include <QCursor>
#include <QDebug>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QPixmap>
#include <string>

#include "camera/camera_control.h"
#include "gfx/camera_transform.h"
#include "gfx/gl_api.h"
#include "gfx/picking.h"
#include "gfx/view_projection.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

/// An 11 x 11 crosshair of one-pixel lines, its hot spot in the middle.
QCursor crosshairCursor() {
    QPixmap image(11, 11);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawLine(5, 0, 5, 10);
    painter.drawLine(0, 5, 10, 5);
    painter.end();
    return QCursor(image, 5, 5);
}

}  // namespace

ViewGL::ViewGL(Simulation& doc, const ViewSettings& settings, const TickSource& ticks,
               QWidget* parent)
    : QOpenGLWidget(parent), doc_(&doc), settings_(&settings), camera_(ticks) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CoreProfile);  // buffers and shaders, nothing older
    format.setVersion(3, 3);
    format.setDepthBufferSize(24);
    setFormat(format);
    setMouseTracking(true);  // hover picking needs moves without a button held
    setCursor(crosshairCursor());
}

ViewGL::~ViewGL() {
    // The base class destroys the context after this view is gone: free the renderer now, while
    // the context is still there, and not again from its last signal.
    disconnect(contextGone_);
    makeCurrent();
    renderer_.reset();
    doneCurrent();
}

void ViewGL::initializeGL() {
    std::string error;
    renderer_ = GlRenderer::create(error);
    if (!renderer_) {
        qWarning("The 3-D view cannot draw: %s", error.c_str());
    }
    // Qt makes a new context when the view moves to another window: free the renderer while the
    // old one can still be made current, and make it again in the new one.
    disconnect(contextGone_);
    contextGone_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        renderer_.reset();
        doneCurrent();
    });
    if (doc_->isSetUp()) {
        ++contextsRebuilt_;
    }
}

FlockLook ViewGL::look() const {
    FlockLook look;
    look.drawMode = settings_->drawMode;
    look.meshType = settings_->meshType;
    look.colour = settings_->flyerRgb;
    look.size = static_cast<float>(flyerSize_ ? flyerSize_() : 70);
    look.numbering = settings_->numbering;
    look.hovered = hoveredFlyer_;
    look.camera = camera_.position();
    return look;
}

void ViewGL::rebuildNextMesh() {
    const FlockLook flockLook = look();
    if (batcher_.meshCount() > 0 && batcher_.rebuildPending(flockLook)) {
        batcher_.rebuildNextMesh(flockLook);
    }
}

void ViewGL::resizeGL(int width, int height) {
    viewWidth_ = width;
    viewHeight_ = height;
}

void ViewGL::advanceFrame() {
    if (!doc_->isSetUp()) {
        doc_->setUpScene();
    }
    frameView_ = viewMatrix(camera_.currentView());
    doc_->advanceFrame(&record_);
}

void ViewGL::paintGL() {
    // The first paint sets the scene up, as the window shows: the flock's frames follow it.
    if (!doc_->isSetUp()) {
        doc_->setUpScene();
    }
    if (!renderer_) {
        return;
    }
    renderer_->draw(batcher_.batch(record_, look()),
                    viewFrameOf(frameView_, viewWidth_, viewHeight_, settings_->backgroundColour));
    // The picture has no alpha of its own (the translucent sea blends with what lies below it),
    // but the window composes this view through its alpha: make it opaque.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

int ViewGL::pickAt(int x, int y) {
    // The picking pass draws each flyer's rule, as every frame does, and moves nobody.
    doc_->pickPass(pickRecord_);
    const PickView view{viewMatrix(camera_.currentView()), viewProjection(viewWidth_, viewHeight_),
                        viewWidth_, viewHeight_};
    // Pixels of the framebuffer, not of the widget.
    const qreal ratio = devicePixelRatio();
    return pickFlyer(pickRecord_, batcher_, look(), view, static_cast<int>(x * ratio),
                     static_cast<int>(y * ratio));
}

void ViewGL::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!tracking_) {
        previous_ = at;
        tracking_ = true;
    }
    const int dx = at.x() - previous_.x();
    const int dy = at.y() - previous_.y();
    const bool left = event->buttons() & Qt::LeftButton;
    const bool right = event->buttons() & Qt::RightButton;
    if (cameraControl_ != nullptr) {
        if (left && leftWasDown_) {  // turn and zoom
            cameraControl_->stepRotation(dx);
            cameraControl_->stepDistance(3 * dy);
        }
        if (right && rightWasDown_) {  // raise and lower
            cameraControl_->stepElevation(-dy);
        }
    }
    previous_ = at;
    leftWasDown_ = left;
    rightWasDown_ = right;
    // At most one hover pick per frame, and none while dragging.
    const int frame = doc_->frameRate().frameCounter();
    if (frame == hoverPickFrame_ || left || right || !doc_->isSetUp()) {
        return;
    }
    const int picked = pickAt(at.x(), at.y());
    hoveredFlyer_ = picked < kNoFlyer ? picked : -1;
    hoverPickFrame_ = frame;
}

void ViewGL::mousePressEvent(QMouseEvent* event) {
    leftWasDown_ = event->buttons() & Qt::LeftButton;
    rightWasDown_ = event->buttons() & Qt::RightButton;
    previous_ = event->position().toPoint();
    tracking_ = true;
    if (event->button() != Qt::LeftButton || cameraControl_ == nullptr || !doc_->isSetUp()) {
        return;
    }
    const int picked = pickAt(previous_.x(), previous_.y());
    if (picked >= kNoFlyer) {
        return;  // sky or ground: nothing changes
    }
    if (doc_->hunt().settings().target == TargetChoice::Picked) {
        doc_->hunt().setPickedFlyer(picked);  // the predators' next target
    }
    if (picked == cameraControl_->followedFlyer() &&
        cameraControl_->cameraMode() == CameraMode::Boid) {
        return;  // already following it
    }
    cameraControl_->setFollowedFlyer(picked);
    cameraControl_->followFlyer();
}

void ViewGL::updateHoverFromCursor() {
    const QPoint at = mapFromGlobal(QCursor::pos());
    // Edges count as inside.
    if (at.x() < 0 || at.y() < 0 || at.x() > width() || at.y() > height() || !doc_->isSetUp()) {
        hoveredFlyer_ = -1;
        return;
    }
    const int picked = pickAt(at.x(), at.y());
    hoveredFlyer_ = picked < kNoFlyer ? picked : -1;
    hoverPickFrame_ = doc_->frameRate().frameCounter();
}

}  // namespace volarium
