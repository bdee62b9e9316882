/*
 * Gives GL tests a context and renderer for each test, and ways to read back what was drawn. A
 * test aims the frame, draws, then reads pixels by screen position or by the world point that
 * lands there. Positions count from the top-left, while GL counts rows from the bottom, so the
 * reading methods flip them.
 */
#include "gl/gl_test.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/gl_api.h"
#include "gfx/view_projection.h"
#include "offscreen/offscreen_context.h"

namespace volarium::test {

bool Rgb::near(const Rgb& o, int tolerance) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
           std::abs(b - o.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb rgbAt(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return {qRed(c), qGreen(c), qBlue(c)};
}

// Defined here because the header only declares OffscreenContext, and a unique_ptr needs the full
// type to delete it.
GlTest::GlTest() = default;
GlTest::~GlTest() = default;

void GlTest::SetUp() {
    std::string why;
    context_ = OffscreenContext::create(kWidth, kHeight, why);
    ASSERT_NE(context_, nullptr) << "no OpenGL context without a display: " << why;
    renderer = GlRenderer::create(why);
    ASSERT_NE(renderer, nullptr) << why;
    frame = {Mat4::identity(), viewProjection(kWidth, kHeight), kWidth, kHeight, {}};
}

void GlTest::TearDown() {
    // The renderer must go while its context lives. Left to the members, context_, declared last,
    // would be destroyed first.
    renderer.reset();
    context_.reset();
}

void GlTest::lookFrom(const Point3& eye, const Point3& centre, const Point3& up) {
    frame.view = lookAt(eye, centre, up);
}

Rgb GlTest::pixel(int x, int y) const {
    unsigned char rgba[4] = {};
    // Row 0 on screen is GL's row 599.
    glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

std::pair<double, double> GlTest::projected(const Point3& p) const {
    const Mat4 clip = frame.projection * frame.view;
    const Point3 c = clip.transformPoint(p);
    // The w row, which transformPoint leaves out.
    const double w =
        clip.at(3, 0) * p.x + clip.at(3, 1) * p.y + clip.at(3, 2) * p.z + clip.at(3, 3);
    // From -1..1 to pixels: 0.5 across 800 gives 600. The point must lie in front of the eye for w
    // to be positive.
    const double x = (c.x / w + 1.0) * 0.5 * frame.width;
    const double y = (c.y / w + 1.0) * 0.5 * frame.height;
    return {x, frame.height - y};
}

std::pair<int, int> GlTest::project(const Point3& p) const {
    const auto [x, y] = projected(p);
    // Floor, not a cast, so that -0.2 becomes -1, outside the picture, and not pixel 0.
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

Rgb GlTest::pixelAt(const Point3& p) const {
    // Uses the present frame, so it must not have changed since the draw.
    const auto [x, y] = project(p);
    return pixel(x, y);
}

QImage GlTest::grab() const {
    std::vector<std::uint8_t> pixels;
    context_->readPixels(pixels);
    // The alpha is the sea's blending, not a picture's: left out, as the reference pictures do.
    return QImage(pixels.data(), kWidth, kHeight, kWidth * 4, QImage::Format_RGBX8888)
        .mirrored()
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace volarium::test
