// The window's largest flock: 200 flyers, or as many as --flyers started it with, up to the
// 9,999 a run without a window flies. The flock-size slider and Add Flyer reach it and stop
// there. A window of 9,999 is set up, drawn and picked from in its first frames only: each frame
// of that flock is slow on a software renderer.

#include <QImage>
#include <QSlider>
#include <QTest>
#include <cstdlib>
#include <vector>

#include "camera/camera_control.h"
#include "cli/command_line.h"
#include "main_win_fixture.h"
#include "ui/view_gl.h"

namespace volarium {
namespace {

class WindowFlockLimit : public test::MainWinTest {
protected:
    void SetUp() override {}  // each test starts the window with its own command line

    /// The window as the program starts it with `args`: the document readied from them, the
    /// window's limit taken from them, then its first paint.
    void start(const std::vector<std::string>& args) {
        const ParsedCommandLine parsed = parseCommandLine(args);
        ASSERT_EQ(parsed.error, "");
        RunOptions options = parsed.options;
        applySceneOptions(options, doc);
        flyerLimit = windowFlyerLimit(options);
        MainWinTest::SetUp();
    }

    QSlider& countSlider() const {
        return *window->panel().findChild<QSlider*>(QStringLiteral("flyerCountSlider"));
    }

    /// The slider ends at `limit`, and Add Flyer reaches it and stops there.
    void expectTheControlsStopAt(int limit) {
        EXPECT_EQ(countSlider().maximum(), limit);
        countSlider().triggerAction(QAbstractSlider::SliderSingleStepSub);
        countSlider().triggerAction(QAbstractSlider::SliderToMaximum);  // as a drag to its end
        EXPECT_EQ(doc.targetCount(), limit);
        doc.setTargetCount(limit - 1);
        key(Qt::Key_Equal);
        EXPECT_EQ(doc.targetCount(), limit);
        key(Qt::Key_Equal);
        EXPECT_EQ(doc.targetCount(), limit);
        EXPECT_EQ(countSlider().value(), limit);
    }
};

/// A pixel of the picture coloured as a flyer drawn in pure magenta is, lit or not: red and
/// blue equal, green well below them.
bool magentaFlyer(const QColor& c) {
    return std::abs(c.red() - c.blue()) <= 1 && c.red() - c.green() >= 40;
}

TEST_F(WindowFlockLimit, TheSeedsWindowStopsAt200) {
    ASSERT_NO_FATAL_FAILURE(start({}));
    EXPECT_EQ(doc.flyerCount(), 20);
    expectTheControlsStopAt(kWindowMaxFlyers);
}

TEST_F(WindowFlockLimit, TheLargestFlockIsFlownDrawnAndPickedWhole) {
    ASSERT_NO_FATAL_FAILURE(start({"--flyers", "9999"}));
    ASSERT_EQ(doc.flyerCount(), 9999);  // the whole flock from the first frame
    EXPECT_TRUE(panelShows(QStringLiteral("Number of Flyers: 9999")));
    EXPECT_EQ(countSlider().value(), 9999);

    // One more frame, every flyer in a colour nothing else in the scene has.
    window->viewSettings().flyerRgb = {1.0f, 0.0f, 1.0f};
    window->paintViews();
    EXPECT_EQ(window->view().meshCount(), 9999) << "every flyer dressed for drawing";
    const QImage frame = window->view().grabFramebuffer();
    std::vector<QPoint> flyerPixels;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (magentaFlyer(frame.pixelColor(x, y))) {
                flyerPixels.emplace_back(x, y);
            }
        }
    }
    // From the start's camera high above, they hide most of the landscape, as 200 never would.
    EXPECT_GT(flyerPixels.size(), static_cast<std::size_t>(frame.width() * frame.height() / 3));

    // A click on a flyer beyond the seed's 200 follows it: its index names a flyer.
    int picked = kNoFlyer;
    QPoint at;
    for (std::size_t i = 0; i < flyerPixels.size(); i += 7) {
        at = flyerPixels[i];
        picked = window->view().pickAt(at.x(), at.y());
        if (picked >= kWindowMaxFlyers && picked < kNoFlyer) {
            break;
        }
    }
    ASSERT_LT(picked, doc.flyerCount()) << "no flyer found under its pixels";
    ASSERT_GE(picked, kWindowMaxFlyers) << "none beyond the 200th found under its pixels";
    QTest::mouseClick(&window->view(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(window->cameraControl().cameraMode(), CameraMode::Boid);
    EXPECT_EQ(window->cameraControl().followedFlyer(), picked);

    expectTheControlsStopAt(Simulation::kMaxHeadlessFlyers);
}

}  // namespace
}  // namespace volarium
