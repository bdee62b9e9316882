#pragma once

#include <memory>
#include <ostream>
#include <utility>

#include <gtest/gtest.h>

#include <QImage>
#include "base/point3.h"
#include "gfx/gl_renderer.h"

namespace volarium {
class OffscreenContext;
}

namespace volarium::test {

/// An RGB colour read back from the framebuffer, 0..255 per channel.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
    /// Each channel within `tolerance` of the other's.
    bool near(const Rgb& other, int tolerance = 3) const;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

/// A real OpenGL context as the view has it (3.3 core profile, Mesa's EGL with no display: no X
/// server) drawing into an 800 x 600 framebuffer with a depth buffer, current for the whole test,
/// and the view's renderer made in it. Frames are seen through `frame`: the view's perspective
/// over the whole framebuffer, the eye at the origin looking down -z, a black background.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    GlTest();
    ~GlTest() override;

    void SetUp() override;
    void TearDown() override;

    /// The batch drawn as the view draws it, through `frame`.
    void draw(const SceneBatch& batch) { renderer->draw(batch, frame); }
    /// The eye put at `eye` looking at `centre`, `up` upwards on screen.
    void lookFrom(const Point3& eye, const Point3& centre, const Point3& up);

    /// The pixel at (x, y), counted from the top-left corner as on screen.
    Rgb pixel(int x, int y) const;
    /// Where a world point lands through `frame`, in pixels from the top-left, unrounded.
    std::pair<double, double> projected(const Point3& p) const;
    /// The pixel a world point lands on.
    std::pair<int, int> project(const Point3& p) const;
    Rgb pixelAt(const Point3& p) const;
    /// The whole framebuffer, top row first.
    QImage grab() const;

    ViewFrame frame;
    std::unique_ptr<GlRenderer> renderer;  ///< goes before the context

private:
    std::unique_ptr<OffscreenContext> context_;
};

/// Pixel (x, y) of a picture as an Rgb.
Rgb rgbAt(const QImage& image, int x, int y);

}  // namespace volarium::test
