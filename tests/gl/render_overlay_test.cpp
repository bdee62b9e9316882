// What is drawn over the scene as lines: the flyers' number labels, facing the camera and
// centred on their flyer, each digit in its strokes, and overlay lines in their own colour
// whatever else is lit.
#include <cmath>
#include <string>
#include <vector>

#include "gfx/scene_batch.h"
#include "gfx/stroke_font.h"
#include "gl/gl_test.h"

namespace volarium::test {
namespace {

constexpr Rgb kBackground{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

/// Seen from the origin down -z.
using RenderOverlayTest = GlTest;

TEST_F(RenderOverlayTest, ALabelFacesTheCameraCentredOnItsFlyer) {
    // Half a unit off centre, so that no stroke lies on a pixel boundary.
    const Point3 flyer{0.5f, 0.0f, -400.0f};
    const float r = 1.0f / std::sqrt(2.0f);
    /// Offsets along the label's row, in world units from its flyer, where an upright stroke is
    /// expected (white) and where nothing is (background), 10 units below its middle.
    struct Case {
        const char* what;
        int number;
        Point3 camera;   // the camera's position, which the label turns to face
        float offset;    // pushed this far towards it
        Point3 across;   // the label's row, world
        Point3 towards;  // the way it faces, world
        std::vector<float> strokes;
        std::vector<float> gaps;
    };
    const std::vector<Case> cases{
        {"1", 1, {0, 0, 1000}, 0.0f, {1, 0, 0}, {0, 0, 1}, {0.0f}, {-8.0f, 8.0f}},
        // Two cells 40 apart: the strokes of "1" at the middle of each.
        {"11", 11, {0, 0, 1000}, 0.0f, {1, 0, 0}, {0, 0, 1}, {-20.0f, 20.0f}, {0.0f, -8.0f}},
        {"11 pushed 100 towards the camera",
         11,
         {0, 0, 1000},
         100.0f,
         {1, 0, 0},
         {0, 0, 1},
         {-20.0f, 20.0f},
         {0.0f}},
        {"11 facing a camera off to the right",
         11,
         {1000, 0, 1000},
         0.0f,
         {r, 0, -r},
         {r, 0, r},
         {-20.0f, 20.0f},
         {0.0f, -8.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneBatch batch;
        appendNumberLabel(c.number, GlyphBox{}, flyer, c.camera, c.offset, batch.lines);
        draw(batch);
        const Point3 row = flyer + c.towards * c.offset + Point3{0.0f, -10.0f, 0.0f};
        for (float x : c.strokes) {
            EXPECT_EQ(pixelAt(row + c.across * x), kWhite) << "stroke at " << x;
        }
        for (float x : c.gaps) {
            EXPECT_EQ(pixelAt(row + c.across * x), kBackground) << "gap at " << x;
        }
    }
}

TEST_F(RenderOverlayTest, EachDigitShowsItsStrokes) {
    // Sample points on the cell, as fractions: bars at three-quarters across, uprights at a
    // quarter and three-quarters up, and the centre upright of "1".
    struct Sample {
        char name;
        float x;
        float y;
    };
    const std::vector<Sample> samples{
        {'b', 0.75f, 0.0f}, {'m', 0.75f, 0.5f}, {'t', 0.75f, 1.0f}, {'l', 0.0f, 0.25f},
        {'L', 0.0f, 0.75f}, {'r', 1.0f, 0.25f}, {'R', 1.0f, 0.75f}, {'c', 0.5f, 0.25f},
    };
    // The samples a stroke passes through, digit by digit.
    const std::string lit[] = {"btlLrR", "c",     "bmtlR", "bmtrR",   "mLrR",
                               "bmtLr",  "bmlLr", "trR",   "bmtlLrR", "mtLrR"};
    // One cell 30 units wide centred 100 in front of the eye: about 7 pixels a unit.
    const float x0 = -15.0f;
    const float y0 = -15.0f;
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        SceneBatch batch;
        appendNumberLabel(digit, GlyphBox{}, {0.0f, 0.0f, -100.0f}, {0.0f, 0.0f, 1.0f}, 0.0f,
                          batch.lines);
        draw(batch);
        for (const Sample& s : samples) {
            const auto [px, py] = project({x0 + 30.0f * s.x, y0 + 30.0f * s.y, -100.0f});
            bool white = false;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    white = white || pixel(px + dx, py + dy) == kWhite;
                }
            }
            EXPECT_EQ(white, lit[digit].find(s.name) != std::string::npos) << "sample " << s.name;
        }
    }
}

TEST_F(RenderOverlayTest, AnOverlayLineIsUnlitWhateverTheFlockIs) {
    for (const bool lit : {true, false}) {
        SCOPED_TRACE(lit);
        SceneBatch batch;
        batch.flockLit = lit;
        // A lit flyer drawn first, away from the line.
        batch.flyers[flyerGroupOf(MeshType::Tetrahedron, DrawMode::Flat)].push_back(
            {.origin = {0.0f, 60.0f, -300.0f}});
        batch.addLine({-50.0f, 0.5f, -300.0f}, {50.0f, 0.5f, -300.0f}, {1.0f, 0.0f, 0.0f});
        draw(batch);
        EXPECT_EQ(pixelAt({0.0f, 0.5f, -300.0f}), (Rgb{255, 0, 0}));
        EXPECT_NE(pixelAt({0.0f, 60.0f, -300.0f}), kBackground) << "the flyer drawn too";
    }
}

}  // namespace
}  // namespace volarium::test
