#include "gl/gl_test.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "offscreen/offscreen_context.h"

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
    std::string why;
    context_ = OffscreenContext::create(kWidth, kHeight, why);
    ASSERT_NE(context_, nullptr) << "no OpenGL context without a display: " << why;
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlTest::TearDown() {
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
    std::vector<std::uint8_t> pixels;
    context_->readPixels(pixels);
    // As Qt reads a framebuffer object back: premultiplied RGBA, the top row first.
    return QImage(pixels.data(), kWidth, kHeight, kWidth * 4, QImage::Format_RGBA8888_Premultiplied)
        .mirrored();
}

}  // namespace volarium::test
