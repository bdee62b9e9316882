#include "gl/gl_test.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <cmath>
#include <cstdlib>
#include <ostream>

namespace volarium::test {

bool Rgb::near(const Rgb& o, int tolerance) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
           std::abs(b - o.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

GlTest::GlTest() = default;
GlTest::~GlTest() = default;

void GlTest::SetUp() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(format);
    ASSERT_TRUE(context_->create()) << "no OpenGL context: is there an X display (Xvfb)?";
    surface_ = std::make_unique<QOffscreenSurface>();
    surface_->setFormat(context_->format());
    surface_->create();
    ASSERT_TRUE(context_->makeCurrent(surface_.get()));
    framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight,
                                                              QOpenGLFramebufferObject::Depth);
    ASSERT_TRUE(framebuffer_->bind());
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlTest::TearDown() {
    framebuffer_.reset();
    if (context_) {
        context_->doneCurrent();
    }
    surface_.reset();
    context_.reset();
}

Rgb GlTest::pixel(int x, int y) const {
    unsigned char rgba[4] = {};
    glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

std::pair<int, int> GlTest::project(const Point3& p) {
    GLdouble model[16];
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble x = 0, y = 0, z = 0;
    gluProject(p.x, p.y, p.z, model, projection, viewport, &x, &y, &z);
    return {static_cast<int>(std::floor(x)), kHeight - 1 - static_cast<int>(std::floor(y))};
}

Rgb GlTest::pixelAt(const Point3& p) const {
    const auto [x, y] = project(p);
    return pixel(x, y);
}

QImage GlTest::grab() const {
    return framebuffer_->toImage();
}

}  // namespace volarium::test
