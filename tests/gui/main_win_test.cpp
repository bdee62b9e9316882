// The real window driven with QTest under Xvfb: keys, panel and read-outs.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <QMouseEvent>
#include <functional>
#include "app/main_win.h"
#include "camera/camera_control.h"
#include "main_win_fixture.h"
#include "sim/flyer.h"
#include "sim/simulation.h"
#include "ui/control_panel.h"
#include "ui/view_gl.h"

namespace volarium {
namespace {

using test::MainWinTest;

TEST_F(MainWinTest, TheWindowAsItStarts) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Simulation1 - Volarium"));
    EXPECT_EQ(window->size(), QSize(800, 600));
    QStringList titles;
    for (const QAction* a : window->QMainWindow::menuBar()->actions()) {
        titles << a->text();
    }
    EXPECT_EQ(titles, (QStringList{"&Main", "&Camera", "&Boids", "&Landscape", "B&ehaviour",
                                   "&Predators", "&Display", "&Help"}));
    EXPECT_EQ(window->panel().width(), 200);
    EXPECT_TRUE(panelShows("Camera Distance: 3240"));
    EXPECT_TRUE(panelShows("Camera Elevation: 90"));
    EXPECT_TRUE(panelShows("Camera Rotation: 0"));
    EXPECT_TRUE(panelShows("Camera On: Landscape"));
    EXPECT_EQ(doc.flyerCount(), 20);
}

TEST_F(MainWinTest, CameraKeysMoveTheSlidersAndReadOuts) {
    key(Qt::Key_Up);
    EXPECT_EQ(window->panel().position(CameraSlider::Distance), 975);
    EXPECT_TRUE(panelShows("Camera Distance: 3173"));  // 3240 - 25 x 8/3, whole
    key(Qt::Key_Left);
    EXPECT_EQ(window->panel().position(CameraSlider::Rotation), 176);
    EXPECT_TRUE(panelShows("Camera Rotation: -4"));
    key(Qt::Key_PageDown);
    EXPECT_TRUE(panelShows("Camera Elevation: 88"));
    key(Qt::Key_Delete);  // Previous Boid from flyer 0 follows the last
    EXPECT_EQ(window->cameraControl().followedFlyer(), 19);
    EXPECT_TRUE(panelShows("Camera On: Boid 20"));
}

// Camera > Orbit (Shift+O) starts an orbit and stops it; the panel shows its angle as it turns,
// and a key, the panel's button or its slider ends it where it stands.
TEST_F(MainWinTest, AnOrbitShowsItsAngleAndAnyCameraCommandEndsIt) {
    CameraControl& camera = window->cameraControl();
    double clock = 0.0;
    /// Starts an orbit from the menu's key and lets the window's clock run 4.5 s: 45 degrees.
    const auto orbitFor45Degrees = [&] {
        key(Qt::Key_O, Qt::ShiftModifier);
        ASSERT_TRUE(camera.orbiting());
        EXPECT_EQ(window->checkState(CommandId::Orbit), 1);
        clock += 4.5;
        camera.turnOrbit(clock);  // as the program's idle loop does each pass
    };
    auto* rotationSlider = window->panel().findChild<QSlider*>(QStringLiteral("rotationSlider"));
    ASSERT_NE(rotationSlider, nullptr);
    const struct {
        const char* what;
        std::function<void()> command;
        const char* shownBefore;
        const char* shownAfter;
    } steps[] = {
        {"Orbit again", [&] { key(Qt::Key_O, Qt::ShiftModifier); }, "Camera Rotation: 45",
         "Camera Rotation: 45"},
        {"Left Arrow", [&] { key(Qt::Key_Left); }, "Camera Rotation: 90", "Camera Rotation: 86"},
        {"Up Arrow", [&] { key(Qt::Key_Up); }, "Camera Rotation: 131", "Camera Rotation: 131"},
        {"Centre Angle",
         [&] {
             for (QPushButton* b : window->panel().findChildren<QPushButton*>()) {
                 if (b->text() == QStringLiteral("Centre Angle")) {
                     QTest::mouseClick(b, Qt::LeftButton);
                 }
             }
         },
         "Camera Rotation: 176", "Camera Rotation: 0"},
        {"To Landscape", [&] { window->runCommand(CommandId::ToLandscape); }, "Camera Rotation: 45",
         "Camera Rotation: 45"},
        {"the rotation slider", [&] { rotationSlider->setValue(200); }, "Camera Rotation: 90",
         "Camera Rotation: 20"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        orbitFor45Degrees();
        EXPECT_TRUE(panelShows(QString::fromLatin1(s.shownBefore)));
        s.command();
        EXPECT_FALSE(camera.orbiting());
        EXPECT_EQ(window->checkState(CommandId::Orbit), 0);
        EXPECT_TRUE(panelShows(QString::fromLatin1(s.shownAfter)));
        const Point3 eye = window->view().camera().position();
        clock += 10.0;
        camera.turnOrbit(clock);  // the view stands still now
        EXPECT_EQ(window->view().camera().position(), eye);
        EXPECT_TRUE(panelShows(QString::fromLatin1(s.shownAfter)));
    }
}

TEST_F(MainWinTest, KeysDriveTheDocument) {
    key(Qt::Key_Equal);  // Add Flyer
    EXPECT_EQ(doc.targetCount(), 21);
    window->idlePass();
    EXPECT_EQ(doc.flyerCount(), 21);
    key(Qt::Key_Minus);
    key(Qt::Key_Minus);
    window->idlePass();
    EXPECT_EQ(doc.flyerCount(), 19);
    key(Qt::Key_V, Qt::ControlModifier);  // V-Formation Forming
    EXPECT_TRUE(doc.switches().vFormationOn);
    key(Qt::Key_F5);  // Wireframe
    EXPECT_EQ(window->viewSettings().drawMode, DrawMode::Wireframe);
    EXPECT_EQ(window->view().look().drawMode, DrawMode::Wireframe);
}

class MainWinOnManualClock : public MainWinTest {
protected:
    MainWinOnManualClock() : MainWinTest(Clock::Manual) {}

    /// Counts the paint events the 3-D view takes: each paint is a render pass, which steps
    /// the flock. A repaint may wait for the previous frame to be shown, so one idle pass need
    /// not paint.
    class PaintCounter final : public QObject {
    public:
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    };

    /// Idle passes, serving events between them, until the view has painted once more.
    bool idleUntilPainted(const PaintCounter& counter) {
        const int before = counter.paints;
        return idleUntil([&] { return counter.paints > before; }) >= 0;
    }
};

TEST_F(MainWinOnManualClock, StartStopFreezesTheFlockAndTheClock) {
    PaintCounter counter;
    window->view().installEventFilter(&counter);
    manualTicks.advanceSeconds(0.05);
    ASSERT_TRUE(idleUntilPainted(counter));

    key(Qt::Key_Space);
    ASSERT_TRUE(doc.clock().stopped());
    const std::int64_t frozen = doc.clock().simulationTicks();
    const Point3 before = doc.flyer(0).position();
    manualTicks.advanceSeconds(1);
    ASSERT_TRUE(idleUntilPainted(counter));
    EXPECT_EQ(doc.clock().simulationTicks(), frozen);
    EXPECT_EQ(doc.flyer(0).position(), before);

    key(Qt::Key_Space);
    EXPECT_FALSE(doc.clock().stopped());
    manualTicks.advanceSeconds(0.05);
    ASSERT_TRUE(idleUntilPainted(counter));
    EXPECT_EQ(doc.clock().simulationTicks(), frozen + 50'000);  // the pause left out
    EXPECT_NE(doc.flyer(0).position(), before);
}

/// Sends the view a mouse event with exactly these buttons held.
void sendMouse(QWidget* view, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

TEST_F(MainWinTest, DragsTurnZoomAndRaiseTheCamera) {
    ViewGL& view = window->view();
    const QPoint start(100, 100);
    sendMouse(&view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&view, QEvent::MouseMove, start + QPoint(10, -5), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window->panel().position(CameraSlider::Rotation), 190);
    EXPECT_EQ(window->panel().position(CameraSlider::Distance), 985);  // 1000 + 3 x -5
    sendMouse(&view, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);

    sendMouse(&view, QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
    sendMouse(&view, QEvent::MouseMove, start + QPoint(0, 20), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(window->panel().position(CameraSlider::Elevation), 160);
}

TEST_F(MainWinTest, AClickOnAFlyerFollowsItAndOnTheSkyChangesNothing) {
    ViewGL& view = window->view();
    sendMouse(&view, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(window->cameraControl().cameraMode(), CameraMode::Landscape);

    // Looking straight down on the centre: a large flyer there fills the middle of the view.
    doc.flyer(7).setPosition(0, 0, 0);
    window->panel().setPosition(CameraSlider::MeshSize, 250);
    const QPoint middle(view.width() / 2, view.height() / 2);
    sendMouse(&view, QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(window->cameraControl().cameraMode(), CameraMode::Boid);
    EXPECT_EQ(window->cameraControl().followedFlyer(), 7);
    EXPECT_TRUE(panelShows("Camera On: Boid 8"));
}

TEST_F(MainWinTest, FlyerSizeKeysMoveTheSliderAsAUserWould) {
    key(Qt::Key_BracketRight);
    EXPECT_EQ(window->panel().meshSize(), 75);
    EXPECT_TRUE(panelShows("Flyers' Mesh Size: 75"));
    EXPECT_FLOAT_EQ(window->view().look().size, 75);
    key(Qt::Key_BracketLeft);
    key(Qt::Key_BracketLeft);
    EXPECT_TRUE(panelShows("Flyers' Mesh Size: 65"));
}

TEST_F(MainWinTest, TabHidesAndShowsThePanel) {
    key(Qt::Key_Tab);
    EXPECT_FALSE(window->panel().isVisible());
    key(Qt::Key_Tab);
    EXPECT_TRUE(window->panel().isVisible());
}

}  // namespace
}  // namespace volarium
