#pragma once

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include <QImage>
#include "base/point3.h"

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

/// A real OpenGL context (compatibility profile, Mesa's EGL with no display: no X server)
/// drawing into an 800 x 600 framebuffer object with a depth buffer, current for the whole test.
/// The viewport covers the framebuffer; the matrices start as identity.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    GlTest();
    ~GlTest() override;

    void SetUp() override;
    void TearDown() override;

    /// The pixel at (x, y), counted from the top-left corner as on screen.
    Rgb pixel(int x, int y) const;
    /// Where a world point lands under the current matrices, as pixel column and row from the
    /// top-left.
    static std::pair<int, int> project(const Point3& p);
    /// The pixel a world point lands on.
    Rgb pixelAt(const Point3& p) const;
    /// The whole framebuffer, top row first.
    QImage grab() const;

private:
    std::unique_ptr<OffscreenContext> context_;
};

}  // namespace volarium::test
