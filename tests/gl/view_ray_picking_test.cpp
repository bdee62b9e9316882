// Picking by rays on the CPU against the selection pass: the same flyer at the same pixel, on
// the selection pass's own cases and on sweeps over flocks, camera poses and pixels.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/random.h"
#include "camera/camera.h"
#include "gfx/camera_transform.h"
#include "gfx/picking.h"
#include "gfx/ray_picking.h"
#include "gfx/view_projection.h"
#include "gl/view_scene.h"

namespace volarium {
namespace {

/// A window pixel, counted from the top-left.
struct Pixel {
    int x = 0;
    int y = 0;
};

/// The view scene seen through a camera, so that the same view is put on the stack for the
/// selection pass and handed to the ray picking as a matrix.
class ViewRayPicking : public test::ViewScene {
protected:
    Camera eye{ticks};
    Random random{23};

    void SetUp() override {
        ViewScene::SetUp();
        lookFrom({0, 0, 1000}, {0, 0, -1});  // as ViewScene's camera
        camera = [this] { applyCamera(eye); };
    }

    void lookFrom(const Point3& position, const Point3& direction, float roll = 0.0f,
                  const Point3* followed = nullptr) {
        eye.setPosition(position);
        eye.setDirection(direction, roll);
        eye.follow(followed);
    }

    double unit() { return random.next() / static_cast<double>(Random::kMax); }
    double between(double low, double high) { return low + (high - low) * unit(); }
    Point3 inBox(double half) {
        return {static_cast<float>(between(-half, half)), static_cast<float>(between(-half, half)),
                static_cast<float>(between(-half, half))};
    }
    Point3 anyDirection() {
        const double yaw = 2.0 * std::numbers::pi * unit();
        const double climb = std::asin(2.0 * unit() - 1.0);
        return {static_cast<float>(std::cos(climb) * std::sin(yaw)),
                static_cast<float>(std::sin(climb)),
                static_cast<float>(std::cos(climb) * std::cos(yaw))};
    }

    FlockShapes shapes() const {
        return {[this](int i) { return drawer.shapeOf(i, look); }, look.size};
    }
    PickView pickView() {
        return {viewMatrix(eye.currentView()), viewProjection(kWidth, kHeight), kWidth, kHeight};
    }

    /// The ray picking's hit on the record the last pick filled.
    FlyerHit rayHit(Pixel p, double square = kPickSquare) {
        return nearestFlyerHit(record, shapes(), pickView(), p.x, p.y, square);
    }
    /// The ray picking's hit on flyer `index` alone.
    FlyerHit rayHitOn(int index, Pixel p) {
        FrameRecord one;
        for (const FlyerPose& pose : record.flyers) {
            if (pose.index == index) {
                one.flyers.push_back(pose);
            }
        }
        return nearestFlyerHit(one, shapes(), pickView(), p.x, p.y);
    }

    /// What the two pickings made of the pixels.
    struct Tally {
        int pixels = 0;
        int hits = 0;  ///< pixels where the selection pass picked a flyer
        int disagreements = 0;
        /// Disagreements gone with the square a hundredth of a pixel larger or smaller.
        int atEdges = 0;
        /// Disagreements between flyers hit within a millionth of each other's depth.
        int depthTies = 0;
        std::string unexplained;

        std::string summary() const {
            std::ostringstream out;
            out << pixels << " pixels, " << hits << " picked, " << disagreements
                << " disagreements (" << atEdges << " at the square's edge, " << depthTies
                << " depth ties)";
            return out.str();
        }
    };

    /// Picks the pixel both ways and counts the answers; a disagreement is explained when the
    /// selection pass's answer is the ray picking's with the square a hundredth of a pixel
    /// larger or smaller (a face that only grazes the square, where either side's rounding
    /// decides), or when both flyers are hit at depths equal to a millionth.
    void compare(Pixel p, Tally& tally) {
        const int selected = std::min(pick(p.x, p.y), kNoFlyer);
        const FlyerHit ray = rayHit(p);
        ++tally.pixels;
        tally.hits += selected < kNoFlyer;
        if (ray.flyer == selected) {
            return;
        }
        ++tally.disagreements;
        if (rayHit(p, kPickSquare * 0.99).flyer == selected ||
            rayHit(p, kPickSquare * 1.01).flyer == selected) {
            ++tally.atEdges;
            return;
        }
        if (selected < kNoFlyer && ray.flyer < kNoFlyer) {
            const FlyerHit theirs = rayHitOn(selected, p);
            if (theirs.flyer == selected && std::fabs(theirs.depth - ray.depth) < 1e-6) {
                ++tally.depthTies;
                return;
            }
        }
        std::ostringstream out;
        out << "\n  at " << p.x << "," << p.y << ": selection " << selected << ", ray " << ray.flyer
            << " at depth " << ray.depth;
        tally.unexplained += out.str();
    }

    /// Where a world point lands, as picking counts pixels: x, and y down from the top edge.
    Pixel pixelOf(const Point3& p) {
        const auto [wx, wy] = projected(p);
        return {static_cast<int>(std::lround(wx)), static_cast<int>(std::lround(kHeight - wy))};
    }
};

TEST_F(ViewRayPicking, AgreesWithTheSelectionPassOnItsOwnCases) {
    // The nearer of two overlapping flyers, then equal depths and an empty pixel, then a flyer
    // inside the ground.
    place(0, 0, 0);
    place(0, 0, 300);
    const auto [x, y] = onScreen(0, 0, 0);
    EXPECT_EQ(pick(x, y), 1);
    EXPECT_EQ(pickFlyerByRay(record, shapes(), pickView(), x, y), 1);

    place(0, 0, 300);  // index 2, where 1 is
    EXPECT_EQ(pick(x, y), 1);
    EXPECT_EQ(pickFlyerByRay(record, shapes(), pickView(), x, y), 1);
    EXPECT_GE(pick(5, 5), kNoFlyer);
    EXPECT_EQ(pickFlyerByRay(record, shapes(), pickView(), 5, 5), kNoFlyer);

    doc->setTargetCount(0);
    doc->setUpScene();
    Flyer& hidden = place(0, -320, 0);  // under the beach, inside the ground
    const auto [hx, hy] = onScreen(0, -320, 0);
    EXPECT_EQ(pick(hx, hy), hidden.index());
    EXPECT_EQ(pickFlyerByRay(record, shapes(), pickView(), hx, hy), hidden.index());
}

TEST_F(ViewRayPicking, NeitherPicksAFlyerAroundTheEyeThatShowsOnlyItsBackFaces) {
    // Culled faces are not drawn in the selection pass either: from inside a flyer nothing of
    // it is drawn, though its faces, large enough to reach past the near plane, pass all round
    // the pick point.
    place(0, 0, 1000, MeshType::Tetrahedron, 250.0f);
    place(0, 0, 0, MeshType::Tetrahedron, 250.0f);  // beyond it
    const Pixel centre{kWidth / 2, kHeight / 2};
    EXPECT_EQ(pick(centre.x, centre.y), 1);
    EXPECT_EQ(rayHit(centre).flyer, 1);
    doc->flyer(1).setPosition(0, 400, 0);  // out of sight
    EXPECT_GE(pick(centre.x, centre.y), kNoFlyer);
    EXPECT_EQ(rayHit(centre).flyer, kNoFlyer);
}

TEST_F(ViewRayPicking, AgreesWithTheSelectionPassOverACrowdOfEveryShapeAndSize) {
    // The selection pass's crowd: every shape, some overlapping, some behind the camera, at
    // every size; in the filled drawing modes, whose faces both pickings test.
    const MeshType types[] = {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird};
    const DrawMode filled[] = {DrawMode::UnlitFlat, DrawMode::Flat, DrawMode::Gouraud};
    for (int i = 0; i < 200; ++i) {
        look.drawMode = filled[i % 3];
        const Point3 at{static_cast<float>(between(-450, 450)),
                        static_cast<float>(between(-350, 350)),
                        static_cast<float>(between(-1200, 1200))};
        Flyer& f = place(at.x, at.y, at.z, types[i % 3]);
        f.setDirection(anyDirection());
        drawStill(f);  // its meshes in this shape and mode
    }
    Tally tally;
    for (int k = 0; k < 1000; ++k) {
        look.size = static_cast<float>(between(15, 250));
        compare(
            {static_cast<int>(random.next() % kWidth), static_cast<int>(random.next() % kHeight)},
            tally);
    }
    std::printf("crowd: %s\n", tally.summary().c_str());
    EXPECT_EQ(tally.unexplained, "");
    EXPECT_GT(tally.hits, 100);
}

/// For each shape.
class ViewRayPickingShapes : public ViewRayPicking, public ::testing::WithParamInterface<MeshType> {
protected:
    /// How far around its centre a flyer's outline is looked for: well beyond any drawn here.
    static constexpr int kReach = 80;

    /// The pick points on the flyer's outline, drawn alone: a pick looks at the square around
    /// the corner its four pixels share, so these are the corners with the flyer drawn on some
    /// of the four and not on others, and those just beyond them.
    std::vector<Pixel> outlinePoints(const Flyer& f, Pixel centre) {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera();
        glDisable(GL_LIGHTING);
        drawStill(f);
        glEnable(GL_LIGHTING);

        const int x0 = std::max(centre.x - kReach, 0);
        const int x1 = std::min(centre.x + kReach, kWidth - 1);
        const int y0 = std::max(centre.y - kReach, 0);
        const int y1 = std::min(centre.y + kReach, kHeight - 1);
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
        // The four pixels around the corner at the top-left of (x, y).
        const auto around = [&](int x, int y) {
            return drawn(x - 1, y - 1) + drawn(x, y - 1) + drawn(x - 1, y) + drawn(x, y);
        };
        std::vector<Pixel> points;
        for (int y = y0 + 1; y <= y1; ++y) {
            for (int x = x0 + 1; x <= x1; ++x) {
                const int n = around(x, y);
                const bool beyond =
                    n == 0 && (around(x - 1, y) % 4 != 0 || around(x + 1, y) % 4 != 0 ||
                               around(x, y - 1) % 4 != 0 || around(x, y + 1) % 4 != 0);
                if ((n > 0 && n < 4) || beyond) {
                    points.push_back({x, y});
                }
            }
        }
        return points;
    }
};

TEST_P(ViewRayPickingShapes, AgreesAtTheEdgesOfAFlyerAnywhereInTheView) {
    // A flyer near each corner of the view and at its centre, turned every way with its wings
    // anywhere in their beat, picked where its outline runs.
    Flyer& f = place(0, 0, 0, GetParam(), 70.0f);
    look.colour = {1.0f, 0.0f, 0.0f};
    const Pixel spots[] = {{40, 40},
                           {kWidth - 41, 40},
                           {40, kHeight - 41},
                           {kWidth - 41, kHeight - 41},
                           {kWidth / 2, kHeight / 2}};
    Tally tally;
    for (const Pixel spot : spots) {
        for (int k = 0; k < 100; ++k) {
            // One frame beats the wings; it may move the flyer too, so the pose is set after.
            ticks.advanceSeconds(0.001 + 0.28 * unit());
            doc->clock().updateSimulationClock();
            doc->advanceFrame();
            // 1000 in front of the camera, on the spot.
            constexpr double kPerPixel = 1000.0 * 0.41421356237309503 / (kHeight / 2.0);
            f.setPosition({static_cast<float>((spot.x + 0.5 - kWidth / 2.0) * kPerPixel),
                           static_cast<float>((kHeight / 2.0 - spot.y - 0.5) * kPerPixel), 0.0f});
            f.setDirection(anyDirection());
            std::vector<Pixel> outline = outlinePoints(f, spot);
            for (int n = 0; n < 12 && !outline.empty(); ++n) {
                const std::size_t at = random.next() % outline.size();
                compare(outline[at], tally);
                outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
    }
    std::printf("outlines: %s\n", tally.summary().c_str());
    EXPECT_EQ(tally.unexplained, "");
    EXPECT_GT(tally.hits, tally.pixels / 4);  // the points lay on the edge, inside and out
}

TEST_P(ViewRayPickingShapes, AgreesOverFlocksSeenFromEverywhere) {
    // Flocks of 60 in a box, each seen from several places around it, near and far, turned and
    // rolled, once following a flyer; pixels near the flyers' centres and anywhere.
    constexpr int kFlyers = 60;
    for (int i = 0; i < kFlyers; ++i) {
        place(0, 0, 0, GetParam());
    }
    Tally tally;
    for (int flock = 0; flock < 4; ++flock) {
        ticks.advanceSeconds(0.001 + 0.28 * unit());
        doc->clock().updateSimulationClock();
        doc->advanceFrame();  // the wings somewhere in their beat
        look.size = static_cast<float>(between(30, 160));
        for (int i = 0; i < kFlyers; ++i) {
            Flyer& f = doc->flyer(i);
            f.setPosition(inBox(500.0));
            f.setDirection(anyDirection());
        }
        for (int pose = 0; pose < 5; ++pose) {
            const Point3 away = anyDirection() * static_cast<float>(between(700, 2500));
            const Point3 towards = inBox(150.0) - away;
            const float roll = static_cast<float>(between(-40, 40));
            if (pose == 4) {
                lookFrom(away * 0.5f, towards, roll, &doc->flyer(0).position());
            } else {
                lookFrom(away, towards, roll);
            }
            for (int n = 0; n < 200; ++n) {
                if (n % 2 == 0) {
                    compare({static_cast<int>(random.next() % kWidth),
                             static_cast<int>(random.next() % kHeight)},
                            tally);
                    continue;
                }
                const Pixel centre = pixelOf(doc->flyer(random.next() % kFlyers).position());
                compare({centre.x + static_cast<int>(random.next() % 31) - 15,
                         centre.y + static_cast<int>(random.next() % 31) - 15},
                        tally);
            }
        }
    }
    std::printf("flocks: %s\n", tally.summary().c_str());
    EXPECT_EQ(tally.unexplained, "");
    EXPECT_GT(tally.hits, tally.pixels / 10);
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

INSTANTIATE_TEST_SUITE_P(EveryShape, ViewRayPickingShapes,
                         ::testing::Values(MeshType::Tetrahedron, MeshType::SmallBird,
                                           MeshType::AnimatedBird),
                         shapeName);

}  // namespace
}  // namespace volarium
