// Where full screen puts the window and where leaving it puts it back, on an X server without a
// window manager (Xvfb): the window places itself, since nothing honours a request.

#include <QScreen>
#include <algorithm>

#include "land/landscape.h"
#include "main_win_fixture.h"
#include "sim/simulation.h"
#include "ui/view_gl.h"

namespace volarium {
namespace {

using test::MainWinTest;

/// Waits for the window to stand at `expected` as the X server reports it.
::testing::AssertionResult standsAt(const QWidget& window, const QRect& expected) {
    if (QTest::qWaitFor([&] { return window.geometry() == expected; }, 5000)) {
        return ::testing::AssertionSuccess();
    }
    const QRect at = window.geometry();
    return ::testing::AssertionFailure()
           << "at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height()
           << ", not " << expected.x() << "," << expected.y() << " " << expected.width() << "x"
           << expected.height();
}

/// The colour of the screen's pixel at `at`, as the X server shows it.
QColor screenPixel(const QWidget& window, QPoint at) {
    return window.screen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
}

class FullScreenPlacementTest : public MainWinTest {
protected:
    QRect screenRect() const { return window->screen()->geometry(); }

    /// Paints the view with nothing but a magenta sky; the screen's four corners once they all
    /// show it, or as they stand when five seconds have passed. The picture reaches the screen
    /// only as events are served: on a loaded machine, later than one round of them.
    std::vector<QColor> paintedCorners() {
        window->viewSettings().backgroundColour = {1.0f, 0.0f, 1.0f};
        doc.landscape()->drawNothing();
        window->panel().setPosition(CameraSlider::MeshSize, 15);
        for (int i = 0; i < doc.flyerCount(); ++i) {
            doc.flyer(i).setPosition(0, 0, 0);  // all under the middle of the view
        }
        window->paintViews();
        const QRect s = screenRect();
        std::vector<QColor> corners;
        (void)QTest::qWaitFor(
            [&] {
                corners = {screenPixel(*window, s.topLeft()), screenPixel(*window, s.topRight()),
                           screenPixel(*window, s.bottomLeft()),
                           screenPixel(*window, s.bottomRight())};
                return std::all_of(corners.begin(), corners.end(),
                                   [](const QColor& c) { return c == QColor(255, 0, 255); });
            },
            5000);
        return corners;
    }
};

TEST_F(FullScreenPlacementTest, FullScreenAtTheScreensOwnSizeCoversTheWholeScreen) {
    window->fullScreenMode() = {static_cast<unsigned>(screenRect().width()),
                                static_cast<unsigned>(screenRect().height()), 32};
    key(Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(window->isFullScreenMode());
    EXPECT_TRUE(standsAt(*window, screenRect()));
    EXPECT_EQ(window->view().size(), screenRect().size());
    for (const QColor& corner : paintedCorners()) {
        EXPECT_EQ(corner.name().toStdString(), "#ff00ff");  // the window's sky, not the bare screen
    }
}

TEST_F(FullScreenPlacementTest, TheDisplaySwitchedToTheModeTakesAWindowOfTheModesSize) {
    // The recording switch reports the switch to 640 x 480 made; the screen is that size now.
    key(Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(standsAt(*window, QRect(screenRect().topLeft(), QSize(640, 480))));
}

/// A display that keeps its resolution, as a bare X server's single mode does.
class FixedDisplay final : public DisplaySwitch {
public:
    bool switchTo(unsigned /*width*/, unsigned /*height*/) override { return false; }
    void restore() override {}
};

TEST_F(FullScreenPlacementTest, ADisplayThatCannotSwitchIsCoveredAsItIs) {
    // A window like the fixture's over the same document, on a display that cannot switch.
    window.reset();
    window = std::make_unique<MainWin>(doc, ticks, std::make_unique<FixedDisplay>());
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->setFocus();
    key(Qt::Key_Return, Qt::AltModifier);  // for 640 x 480, which the display cannot give
    ASSERT_TRUE(window->isFullScreenMode());
    EXPECT_TRUE(standsAt(*window, screenRect()));
    for (const QColor& corner : paintedCorners()) {
        EXPECT_EQ(corner.name().toStdString(), "#ff00ff");
    }
}

TEST_F(FullScreenPlacementTest, LeavingFullScreenPutsBackTheExactGeometry) {
    const QRect placements[] = {
        QRect(0, 0, 800, 600),      // where a server without a window manager puts a window
        QRect(40, 30, 800, 600),    // moved
        QRect(150, 100, 700, 500),  // moved and resized
        QRect(0, 0, 1024, 768),     // the whole screen, as a window
    };
    for (const QRect& placement : placements) {
        window->setGeometry(placement);
        ASSERT_TRUE(standsAt(*window, placement));
        key(Qt::Key_Return, Qt::AltModifier);
        ASSERT_TRUE(window->isFullScreenMode());
        key(Qt::Key_Return, Qt::AltModifier);
        ASSERT_FALSE(window->isFullScreenMode());
        EXPECT_TRUE(standsAt(*window, placement));
    }
}

}  // namespace
}  // namespace volarium
