// The bounding-sphere skip before the selection pass, anywhere in the view: perspective
// stretches a shape away from the centre of the view, and the skip must never leave out a flyer
// the full pass would pick, nor keep flyers well away from the pick point.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/random.h"
#include "gfx/picking.h"
#include "gl/view_scene.h"

namespace volarium {
namespace {

using test::ViewScene;

/// A window pixel, or a point between pixels, counted from the top-left.
struct Pixel {
    int x = 0;
    int y = 0;
};

/// Where in the view a flyer's centre is put, in pixels from the top-left.
struct Spot {
    const char* name;
    Pixel centre;
};

class ViewPickingBounds : public ViewScene {
protected:
    /// The camera's distance to the plane the flyers are put in.
    static constexpr double kDepth = 1000.0;

    /// The four corners of the view, 40 pixels in, and its centre.
    static constexpr Spot kSpots[] = {{"top-left", {40, 40}},
                                      {"top-right", {kWidth - 41, 40}},
                                      {"bottom-left", {40, kHeight - 41}},
                                      {"bottom-right", {kWidth - 41, kHeight - 41}},
                                      {"centre", {kWidth / 2, kHeight / 2}}};

    Random random{11};

    double unit() { return random.next() / static_cast<double>(Random::kMax); }

    /// Pixels per world unit at unit distance, as the view's perspective has it.
    static double focal() {
        return kHeight / 2.0 / std::tan(45.0 / 2.0 * std::numbers::pi / 180.0);
    }

    /// The world point kDepth in front of the camera that lands on the middle of the pixel.
    static Point3 atPixel(Pixel p) {
        const double k = kDepth / focal();
        return {static_cast<float>((p.x + 0.5 - kWidth / 2.0) * k),
                static_cast<float>((kHeight / 2.0 - p.y - 0.5) * k),
                static_cast<float>(1000.0 - kDepth)};
    }

    /// Turns the flyer to a random heading and climb, the animated bird's wings to a random
    /// point of their beat, and leaves it at `position`.
    void turnAtRandom(Flyer& f, Point3 position) {
        if (drawer.shapeOf(f.index(), look) == MeshType::AnimatedBird) {
            // One frame beats the wings; it may move the flyer too, so the place is set after.
            ticks.advanceSeconds(0.001 + 0.28 * unit());
            doc->clock().updateSimulationClock();
            doc->advanceFrame();
        }
        f.setPosition(position);
        const double yaw = 2.0 * std::numbers::pi * unit();
        const double climb = std::asin(2.0 * unit() - 1.0);
        f.setDirection({static_cast<float>(std::cos(climb) * std::sin(yaw)),
                        static_cast<float>(std::sin(climb)),
                        static_cast<float>(std::cos(climb) * std::cos(yaw))});
    }

    /// Where a world point lands, as pickFlyer counts pixels: window x, and y down from the top
    /// edge. Unrounded.
    std::pair<double, double> onScreenExact(const Point3& p) {
        const auto [wx, wy] = projected(p);
        return {wx, kHeight - wy};
    }

    /// The flyer's body and wings as they are drawn in every pass, without moving anything.
    void drawFlyer(const Flyer& f) { drawStill(f); }
    /// The flyer's bounding radius, drawn as it is in the look.
    double radiusOf(const Flyer& f) {
        return boundingRadius(drawer.shapeOf(f.index(), look), look.size);
    }
};

/// For each shape, a flyer near each corner and at the centre of the view in many orientations.
class ViewPickingOutline : public ViewPickingBounds,
                           public ::testing::WithParamInterface<MeshType> {
protected:
    /// How far around the centre the outline is looked for: well beyond any flyer drawn here.
    static constexpr int kReach = 120;

    /// The pixels the flyer covers and their neighbours, drawn alone and unlit: a pick region
    /// is centred on a pixel's corner, so the ring just outside the drawn shape may hit too.
    std::vector<Pixel> outlineRegion(const Flyer& f, Pixel centre) {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera();
        glDisable(GL_LIGHTING);
        drawFlyer(f);
        glEnable(GL_LIGHTING);

        const int x0 = std::max(centre.x - kReach, 1);
        const int x1 = std::min(centre.x + kReach, kWidth - 2);
        const int y0 = std::max(centre.y - kReach, 1);
        const int y1 = std::min(centre.y + kReach, kHeight - 2);
        const int w = x1 - x0 + 1;
        const int h = y1 - y0 + 1;
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w * h * 4));
        glReadPixels(x0, kHeight - 1 - y1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const auto drawn = [&](int x, int y) {
            if (x < x0 || x > x1 || y < y0 || y > y1) {
                return false;
            }
            const int row = y1 - y;  // read back bottom row first
            return rgba[static_cast<std::size_t>((row * w + (x - x0)) * 4)] > 128;
        };
        std::vector<Pixel> region;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (drawn(x, y) || drawn(x - 1, y) || drawn(x, y - 1) || drawn(x - 1, y - 1) ||
                    drawn(x + 1, y) || drawn(x, y + 1)) {
                    region.push_back({x, y});
                }
            }
        }
        return region;
    }

    /// The pixels of the region farthest from the centre: where a bound that is too tight
    /// misses first.
    static std::vector<Pixel> farthest(std::vector<Pixel> region, Pixel centre, std::size_t n) {
        const auto distance = [&](Pixel p) { return std::hypot(p.x - centre.x, p.y - centre.y); };
        std::sort(region.begin(), region.end(),
                  [&](Pixel a, Pixel b) { return distance(a) > distance(b); });
        region.resize(std::min(region.size(), n));
        return region;
    }
};

TEST_P(ViewPickingOutline, BoundingSpheresPickWhateverTheFullPassPicksAtTheEdgeOfTheShape) {
    constexpr int kOrientations = 200;
    constexpr std::size_t kPixelsEach = 6;
    Flyer& f = place(0, 0, 0, GetParam(), 70.0f);
    look.colour = {1.0f, 0.0f, 0.0f};
    drawStill(f);  // its meshes in its shape

    std::ostringstream misses;
    int tried = 0;  // orientations where the full pass picked the flyer at one of the pixels
    for (const Spot& spot : kSpots) {
        int missed = 0;
        for (int k = 0; k < kOrientations; ++k) {
            turnAtRandom(f, atPixel(spot.centre));
            bool hit = false;
            bool miss = false;
            for (const Pixel p :
                 farthest(outlineRegion(f, spot.centre), spot.centre, kPixelsEach)) {
                if (pick(p.x, p.y, PickMethod::Full) != 0) {
                    continue;
                }
                hit = true;
                miss = miss || pick(p.x, p.y, PickMethod::BoundingSpheres) != 0;
            }
            tried += hit;
            missed += miss;
        }
        if (missed > 0) {
            misses << "\n  at the " << spot.name << ": " << missed << " of " << kOrientations
                   << " orientations missed";
        }
    }
    EXPECT_EQ(misses.str(), "");
    // The pixels tried were on the flyer, not all beside it.
    EXPECT_GT(tried, static_cast<int>(std::size(kSpots)) * kOrientations * 9 / 10);
}

std::string shapeName(const ::testing::TestParamInfo<MeshType>& shape) {
    switch (shape.param) {
        case MeshType::Tetrahedron:
            return "Tetrahedron";
        case MeshType::SmallBird:
            return "SmallBird";
        case MeshType::AnimatedBird:
            return "AnimatedBird";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ViewPickingOutline,
                         ::testing::Values(MeshType::Tetrahedron, MeshType::SmallBird,
                                           MeshType::AnimatedBird),
                         shapeName);

TEST_F(ViewPickingBounds, TheBoundingSphereHoldsEveryShapeAtItsSizeInAnyPose) {
    // World units straight onto the window, so the drawn corners come back in world units.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kWidth / 2.0, kWidth / 2.0, -kHeight / 2.0, kHeight / 2.0, -1000.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_CULL_FACE);  // every face's corners, whichever way it faces
    std::vector<GLfloat> feedback(1 << 18);

    for (const MeshType type :
         {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird}) {
        for (const float size : {15.0f, 70.0f, 250.0f}) {
            Flyer& f = place(0, 0, 0, type, size);
            drawStill(f);  // its meshes in this shape
            const double radius = radiusOf(f);
            double reach = 0.0;
            for (int k = 0; k < 20; ++k) {
                turnAtRandom(f, {0, 0, 0});
                glLoadIdentity();
                glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D, feedback.data());
                glRenderMode(GL_FEEDBACK);
                drawFlyer(f);
                const GLint count = glRenderMode(GL_RENDER);
                ASSERT_GT(count, 0);
                const auto corner = [&](GLint at) {
                    const double x = feedback[at] - kWidth / 2.0;
                    const double y = feedback[at + 1] - kHeight / 2.0;
                    const double z = (1.0 - 2.0 * feedback[at + 2]) * 1000.0;
                    reach = std::max(reach, std::sqrt(x * x + y * y + z * z));
                };
                for (GLint at = 0; at < count;) {
                    const auto token = static_cast<GLint>(feedback[at++]);
                    ASSERT_EQ(token, GL_POLYGON_TOKEN);
                    const auto corners = static_cast<GLint>(feedback[at++]);
                    for (GLint c = 0; c < corners; ++c, at += 3) {
                        corner(at);
                    }
                }
            }
            EXPECT_LE(reach, radius) << "shape " << static_cast<int>(type) << ", size " << size;
            // Not needlessly large either: the skip is only as good as the sphere is tight.
            EXPECT_GT(reach, 0.97 * radius)
                << "shape " << static_cast<int>(type) << ", size " << size;
        }
    }
}

TEST_F(ViewPickingBounds, BoundingSpheresLeaveOutFlyersAFewPixelsBesideThePickPoint) {
    // The sphere's outline on screen, from points all over it; the pick point goes just inside
    // and a few pixels beyond it along each axis.
    Flyer& f = place(0, 0, 0, MeshType::SmallBird, 70.0f);
    const Pixel directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Spot& spot : kSpots) {
        f.setPosition(atPixel(spot.centre));
        doc->pickPass(record);
        const double radius = radiusOf(f);
        const Point3 c = f.position();
        const auto [cx, cy] = onScreenExact(c);
        for (const Pixel d : directions) {
            double extent = 0.0;
            for (int i = 0; i <= 64; ++i) {
                const double polar = std::numbers::pi * i / 64;
                for (int j = 0; j < 128; ++j) {
                    const double azimuth = 2.0 * std::numbers::pi * j / 128;
                    const Point3 p(
                        static_cast<float>(c.x + radius * std::sin(polar) * std::cos(azimuth)),
                        static_cast<float>(c.y + radius * std::sin(polar) * std::sin(azimuth)),
                        static_cast<float>(c.z + radius * std::cos(polar)));
                    const auto [px, py] = onScreenExact(p);
                    extent = std::max(extent, (px - cx) * d.x + (py - cy) * d.y);
                }
            }
            const auto at = [&](double beyond) -> bool {
                const double along = extent + beyond;
                return pickCandidates(record, drawer, look, camera,
                                      static_cast<int>(std::lround(cx + d.x * along)),
                                      static_cast<int>(std::lround(cy + d.y * along)))[0];
            };
            EXPECT_TRUE(at(-1.0)) << spot.name << ", towards " << d.x << "," << d.y;
            EXPECT_FALSE(at(6.0)) << spot.name << ", towards " << d.x << "," << d.y;
        }
    }
}

}  // namespace
}  // namespace volarium
