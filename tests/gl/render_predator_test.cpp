// A predator in the view's frame: a red dart in every drawing mode, and what a watcher sees of
// its hunt.

#include <QImage>

#include "gl/view_scene.h"
#include "sim/hunt.h"

namespace volarium {
namespace {

using test::ViewScene;

/// Pixels clearly red (the predator's colour, lit or not) within `half` pixels of (x, y).
int redPixelsAround(const QImage& frame, int x, int y, int half) {
    int red = 0;
    for (int py = y - half; py <= y + half; ++py) {
        for (int px = x - half; px <= x + half; ++px) {
            if (!frame.valid(px, py)) {
                continue;
            }
            const QColor c = frame.pixelColor(px, py);
            red += c.red() >= 40 && c.red() > 2 * c.green() && c.red() > 2 * c.blue();
        }
    }
    return red;
}

TEST_F(ViewScene, APredatorIsARedDartInEveryDrawingMode) {
    const auto [x, y] = project({0, 0, 0});
    for (const DrawMode mode : {DrawMode::Points, DrawMode::Wireframe, DrawMode::UnlitFlat,
                                DrawMode::Flat, DrawMode::Gouraud}) {
        SCOPED_TRACE(static_cast<int>(mode));
        look.drawMode = mode;
        drawViewFrame();
        EXPECT_EQ(redPixelsAround(grab(), x, y, 120), 0) << "red before any predator";
        doc.hunt().addPredator({0.0f, 0.0f, 0.0f}, 90.0f);  // side on, across the screen
        drawViewFrame();  // the clock stands still: the predator stays where it is put
        EXPECT_GE(redPixelsAround(grab(), x, y, 120), mode == DrawMode::Points ? 3 : 40);
        doc.hunt().removePredator();
    }
}

TEST_F(ViewScene, AnAttackersLineToItsTargetShowsBetweenThem) {
    look.numbering = NumberingMode::None;
    place(-300.0f, 0.0f, 0.0f);
    doc.hunt().settings().cruiseSeconds = 1000.0f;  // cruising: no line
    doc.hunt().addPredator({300.0f, 0.0f, 0.0f}, -90.0f);
    const auto [x, y] = project({0, 0, 0});  // half way, clear of both
    drawViewFrame();
    EXPECT_EQ(redPixelsAround(grab(), x, y, 3), 0);

    doc.hunt().removePredator();
    doc.hunt().settings().cruiseSeconds = 0.0f;  // attacks at its first step
    doc.hunt().addPredator({300.0f, 0.0f, 0.0f}, -90.0f);
    drawViewFrame();
    ASSERT_EQ(doc.hunt().predator(0).phase, Predator::Phase::Attack);
    EXPECT_GE(redPixelsAround(grab(), x, y, 3), 3);
}

}  // namespace
}  // namespace volarium
