// Picking as the view picks, through the document's picking pass and rays through the view, and
// held to the picture the renderer draws of the same flyers: the flyer a pick finds at a pixel
// is the one drawn there, anywhere in the view, in every shape and pose, in a crowd too.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "gfx/picking.h"
#include "gl/view_scene.h"
#include "land/landscape.h"

namespace volarium {
namespace {

using test::Rgb;
using ViewPicking = test::ViewScene;

TEST_F(ViewPicking, TheNearerOfTwoOverlappingFlyersWinsAndEqualDepthsGoToTheLowerIndex) {
    struct Case {
        const char* what;
        float secondZ;  // the first flyer stands at the origin, the camera at z = 1000
        int picked;
    };
    for (const Case& c : {Case{"the second nearer", 300.0f, 1}, Case{"both alike", 0.0f, 0}}) {
        SCOPED_TRACE(c.what);
        while (doc.flyerCount() > 0) {
            doc.removeLastFlyer();
        }
        place(0, 0, 0);
        place(0, 0, c.secondZ);
        const auto [x, y] = project({0, 0, 0});
        EXPECT_EQ(pick(x, y), c.picked);
        // The flyer picked is the one seen there.
        look.drawMode = DrawMode::UnlitFlat;
        look.hovered = c.picked;
        drawStill();
        EXPECT_TRUE(pixel(x, y).near(Rgb{255, 156, 74}, 2)) << pixel(x, y);
        EXPECT_GE(pick(5, 5), kNoFlyer);
    }
}

TEST_F(ViewPicking, PicksThroughTheGroundAndMovesNothing) {
    doc.setTargetCount(0);
    doc.setUpScene();
    Flyer& hidden = place(0, -320, 0);  // under the beach, inside the ground
    ticks.advanceSeconds(0.1);
    const auto [x, y] = project({0, -320, 0});
    EXPECT_EQ(pick(x, y), 0);
    EXPECT_EQ(hidden.position(), Point3(0, -320, 0));
}

/// Flyers drawn by the renderer with a colour of their own each, held pixel by pixel to what
/// picking finds there, seen from (0, 0, 1000) down -z.
class PickingThePicture : public test::GlTest {
protected:
    SceneBatcher batcher;
    FlockLook look;
    Random random{11};

    void SetUp() override {
        GlTest::SetUp();
        lookFrom({0, 0, 1000}, {0, 0, 0}, {0, 1, 0});
        look.drawMode = DrawMode::UnlitFlat;
    }

    double unit() { return random.next() / static_cast<double>(Random::kMax); }

    /// A pose at `at`, turned to a random heading and climb, the animated bird's wings at a
    /// random point of their beat.
    FlyerPose turnedAtRandom(int index, const Point3& at) {
        FlyerPose pose;
        pose.index = index;
        pose.serial = static_cast<std::uint64_t>(index) + 1;
        pose.position = at;
        const double yaw = 2.0 * std::numbers::pi * unit();
        const double climb = std::asin(2.0 * unit() - 1.0);
        pose.direction = {static_cast<float>(std::cos(climb) * std::sin(yaw)),
                          static_cast<float>(std::sin(climb)),
                          static_cast<float>(std::cos(climb) * std::cos(yaw))};
        pose.wingRoll = static_cast<float>(120.0 * unit() - 60.0);
        return pose;
    }

    /// Flyer i of `record` takes shapes[i % count] for good: each is batched first in its own.
    void giveShapes(const FrameRecord& record, const std::vector<MeshType>& shapes) {
        batcher.forgetShapes();
        FrameRecord growing;
        growing.begin(false);
        for (const FlyerPose& pose : record.flyers) {
            growing.flyers.push_back(pose);
            look.meshType = shapes[static_cast<std::size_t>(pose.index) % shapes.size()];
            batcher.batch(growing, look);
        }
    }

    /// The flyer drawn at each pixel of a picture, or kNoFlyer.
    struct Shown {
        std::vector<int> flyers;  ///< row by row from the top
        int at(int x, int y) const { return flyers[static_cast<std::size_t>(y * kWidth + x)]; }
    };

    /// The record drawn unlit on black, flyer i in a colour whose red and green levels spell
    /// i + 1 (its low byte and its high one): filled, or filled with every edge and corner over
    /// it, so that a face too thin to cover a pixel's centre still shows.
    Shown picture(const FrameRecord& record, bool edges) {
        SceneBatch batch = batcher.batch(record, look);
        std::array<std::size_t, kFlyerGroupCount> next{};
        for (const FlyerPose& pose : record.flyers) {
            const std::size_t g = flyerGroupOf(batcher.shapeOf(pose.index, look), look.drawMode);
            const int id = pose.index + 1;
            batch.flyers[g][next[g]++].colour = {static_cast<float>(id % 256) / 255.0f,
                                                 static_cast<float>(id / 256) / 255.0f, 0.0f, 1.0f};
        }
        if (edges) {
            for (const MeshType shape :
                 {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird}) {
                const auto& filled = batch.flyers[flyerGroupOf(shape, look.drawMode)];
                batch.flyers[flyerGroupOf(shape, DrawMode::Wireframe)] = filled;
                batch.flyers[flyerGroupOf(shape, DrawMode::Points)] = filled;
            }
        }
        draw(batch);
        const QImage image = grab();
        Shown shown;
        shown.flyers.reserve(static_cast<std::size_t>(kWidth * kHeight));
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < kWidth; ++x) {
                const int id = qRed(row[x]) + 256 * qGreen(row[x]);
                shown.flyers.push_back(id == 0 ? kNoFlyer : id - 1);
            }
        }
        return shown;
    }

    /// What the pictures settle a pick at (x, y) to give, whose square of a pixel is centred on
    /// the corner between pixels (x - 1, y - 1) and (x, y): flyer k where the filled picture
    /// shows k on all four pixels it covers and the edges show no other flyer in the 4 x 4
    /// pixels about it; none where the edges show none there. Nothing elsewhere, nor near the
    /// picture's edge.
    static std::optional<int> settled(const Shown& filled, const Shown& edged, int x, int y) {
        if (x < 2 || y < 2 || x > kWidth - 2 || y > kHeight - 2) {
            return std::nullopt;
        }
        const int k = filled.at(x, y);
        bool allK = k != kNoFlyer;
        for (int dy = -1; dy <= 0; ++dy) {
            for (int dx = -1; dx <= 0; ++dx) {
                allK = allK && filled.at(x + dx, y + dy) == k;
            }
        }
        bool none = true;
        for (int dy = -2; dy <= 1; ++dy) {
            for (int dx = -2; dx <= 1; ++dx) {
                const int shown = edged.at(x + dx, y + dy);
                none = none && shown == kNoFlyer;
                allK = allK && (shown == k || shown == kNoFlyer);
            }
        }
        if (allK) {
            return k;
        }
        if (none) {
            return kNoFlyer;
        }
        return std::nullopt;
    }

    /// Picks at every pixel of `pixels` the pictures settle, against what they settle: how many
    /// were tried and how many disagreed, the first few of those named.
    struct Tally {
        int tried = 0;
        int flyers = 0;  ///< of them, where the picture shows a flyer
        int wrong = 0;
        std::ostringstream first;
    };
    void pickAgainstThePicture(const FrameRecord& record, const Shown& filled, const Shown& edged,
                               const std::vector<std::pair<int, int>>& pixels, Tally& tally) {
        const PickView view{frame.view, frame.projection, kWidth, kHeight};
        for (const auto& [x, y] : pixels) {
            const std::optional<int> expected = settled(filled, edged, x, y);
            if (!expected) {
                continue;
            }
            ++tally.tried;
            tally.flyers += *expected != kNoFlyer;
            const int picked = pickFlyer(record, batcher, look, view, x, y);
            if (picked != *expected && ++tally.wrong <= 10) {
                tally.first << "\n  at " << x << "," << y << ": picked " << picked << ", drawn "
                            << *expected;
            }
        }
    }

    /// The pixels the pictures settle that border on pixels they do not settle alike, within
    /// `reach` of `centre`: where a pick that strays from the picture strays first.
    static std::vector<std::pair<int, int>> borders(const Shown& filled, const Shown& edged,
                                                    std::pair<int, int> centre, int reach) {
        std::vector<std::pair<int, int>> found;
        const auto [cx, cy] = centre;
        for (int y = std::max(cy - reach, 1); y <= std::min(cy + reach, kHeight - 2); ++y) {
            for (int x = std::max(cx - reach, 1); x <= std::min(cx + reach, kWidth - 2); ++x) {
                const std::optional<int> here = settled(filled, edged, x, y);
                if (!here) {
                    continue;
                }
                bool border = false;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    border = border || settled(filled, edged, x + dx, y + dy) != here;
                }
                if (border) {
                    found.emplace_back(x, y);
                }
            }
        }
        return found;
    }
};

/// For each shape, a flyer near each corner of the view and at its centre, in many poses.
class PickingEachShape : public PickingThePicture,
                         public ::testing::WithParamInterface<MeshType> {};

TEST_P(PickingEachShape, PicksWhatIsDrawnAtTheEdgeOfTheShapeAnywhereInTheView) {
    // The corners of the view, 40 pixels in, and its centre.
    const std::pair<int, int> spots[] = {{40, 40},
                                         {kWidth - 41, 40},
                                         {40, kHeight - 41},
                                         {kWidth - 41, kHeight - 41},
                                         {kWidth / 2, kHeight / 2}};
    // The world point 1000 in front of the camera that lands on the middle of a pixel.
    const double focal = kHeight / 2.0 / std::tan(22.5 * std::numbers::pi / 180.0);
    const auto atPixel = [&](std::pair<int, int> p) {
        const double k = 1000.0 / focal;
        return Point3{static_cast<float>((p.first + 0.5 - kWidth / 2.0) * k),
                      static_cast<float>((kHeight / 2.0 - p.second - 0.5) * k), 0.0f};
    };
    look.size = 70.0f;
    Tally tally;
    constexpr int kPoses = 25;
    for (int round = 0; round < kPoses; ++round) {
        FrameRecord record;
        record.begin(false);
        for (int i = 0; i < static_cast<int>(std::size(spots)); ++i) {
            record.flyers.push_back(turnedAtRandom(i, atPixel(spots[i])));
        }
        giveShapes(record, {GetParam()});
        const Shown filled = picture(record, false);
        const Shown edged = picture(record, true);
        for (const auto& spot : spots) {
            pickAgainstThePicture(record, filled, edged, borders(filled, edged, spot, 60), tally);
        }
    }
    EXPECT_EQ(tally.wrong, 0) << "of " << tally.tried << ", among them:" << tally.first.str();
    // The pixels tried were at the shapes' edges, on both sides.
    EXPECT_GT(tally.flyers, kPoses * 5 * 20);
    EXPECT_GT(tally.tried - tally.flyers, kPoses * 5 * 20);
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

INSTANTIATE_TEST_SUITE_P(EveryShape, PickingEachShape,
                         ::testing::Values(MeshType::Tetrahedron, MeshType::SmallBird,
                                           MeshType::AnimatedBird),
                         shapeName);

TEST_F(PickingThePicture, PicksInACrowdTheFlyerDrawnInFront) {
    // Every shape, overlapping, some behind the camera or across its near plane, at every size.
    const auto coordinate = [&](int span) {
        return static_cast<float>(random.next() % (2 * span) - span);
    };
    Tally tally;
    for (const float size : {25.0f, 70.0f, 200.0f}) {
        look.size = size;
        FrameRecord record;
        record.begin(false);
        for (int i = 0; i < 200; ++i) {
            record.flyers.push_back(
                turnedAtRandom(i, {coordinate(450), coordinate(350), coordinate(1200)}));
        }
        giveShapes(record, {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird});
        const Shown filled = picture(record, false);
        const Shown edged = picture(record, true);
        std::vector<std::pair<int, int>> grid;
        for (int y = 0; y < kHeight; y += 5) {
            for (int x = 0; x < kWidth; x += 5) {
                grid.emplace_back(x, y);
            }
        }
        pickAgainstThePicture(record, filled, edged, grid, tally);
    }
    EXPECT_EQ(tally.wrong, 0) << "of " << tally.tried << ", among them:" << tally.first.str();
    EXPECT_GT(tally.flyers, 1000);  // the pixels tried hit flyers, not only empty sky
}

TEST_F(PickingThePicture, TheBoundingSphereHoldsEveryShapeAtItsSizeInAnyPose) {
    // Every edge drawn, seen straight on with no perspective, the sphere's radius about 250
    // pixels: the drawn pixel farthest from the flyer's place is as far as its farthest corner
    // across the view.
    look.drawMode = DrawMode::Wireframe;
    for (const MeshType shape :
         {MeshType::Tetrahedron, MeshType::SmallBird, MeshType::AnimatedBird}) {
        for (const float size : {15.0f, 70.0f, 250.0f}) {
            SCOPED_TRACE(testing::Message()
                         << "shape " << static_cast<int>(shape) << ", size " << size);
            look.size = size;
            const double radius = boundingRadius(shape, size);
            const double k = 250.0 / radius;  // pixels per world unit
            frame.view = Mat4::identity();
            frame.projection = scaling({static_cast<float>(2.0 * k / kWidth),
                                        static_cast<float>(2.0 * k / kHeight), 1.0f / 1000.0f});
            double reach = 0.0;
            for (int pose = 0; pose < 20; ++pose) {
                FrameRecord record;
                record.begin(false);
                record.flyers.push_back(turnedAtRandom(0, {0, 0, 0}));
                giveShapes(record, {shape});
                const Shown drawn = picture(record, false);
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        if (drawn.at(x, y) == 0) {
                            reach = std::max(
                                reach, std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0));
                        }
                    }
                }
            }
            EXPECT_LE(reach, radius * k + 1.0);
            // Not needlessly large either: picking skips flyers by it.
            EXPECT_GT(reach, 0.97 * radius * k - 1.0);
        }
    }
}

}  // namespace
}  // namespace volarium
