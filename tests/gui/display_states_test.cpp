// The frame's display states in the real window: full screen, the window-size presets and the
// control-panel column.

#include <QMenuBar>
#include <QSplitter>

#include "main_win_fixture.h"
#include "sim/simulation.h"
#include "ui/view_gl.h"

namespace volarium {
namespace {

using test::MainWinTest;

// Alt+Enter and Escape are sent as keys, and the window's geometry, its bars and the log of
// display switches are compared before, during and after.
TEST_F(MainWinTest, FullScreenAndBackRestoresTheWindow) {
    // An explicit position makes a wrong restore visible, and the events are processed before the
    // geometry is read so that the move has been handled by then.
    window->move(40, 30);
    QApplication::processEvents();
    const QRect placement = window->geometry();
    key(Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(window->isFullScreenMode());
    EXPECT_FALSE(window->QMainWindow::menuBar()->isVisible());
    EXPECT_FALSE(window->panel().isVisible());
    // The view gets its new width from the layout, which may need a pass of the event loop after
    // the bars are hidden.
    QApplication::processEvents();
    EXPECT_EQ(window->view().width(), window->width());
    // Comparing the whole vector also catches a second switch, not just a wrong size.
    EXPECT_EQ(displayLog.switches, (std::vector<std::pair<unsigned, unsigned>>{{640, 480}}));
    EXPECT_FALSE(doc.clock().stopped());  // running before, running after

    // The frame's own dialogs and presets do nothing in full screen; neither does Tab.
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_7), QKeySequence(Qt::Key_Tab),
                                  QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_F2)}) {
        // The first combination of the sequence is split into key and modifiers, so Ctrl+7 and the
        // plain keys share one loop.
        key(k[0].key(), k[0].keyboardModifiers());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // The panel's setting is separate from its visibility: the widget is hidden here, yet the
    // setting stays on because Tab was ignored.
    EXPECT_TRUE(window->controlPanelShown());
    key(Qt::Key_Up);  // the keys drive the camera with the menu bar gone
    EXPECT_EQ(window->panel().position(CameraSlider::Distance), 975);

    key(Qt::Key_Escape);  // back to the window, not closed
    EXPECT_FALSE(window->isFullScreenMode());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(displayLog.restores, 1);
    QApplication::processEvents();
    EXPECT_TRUE(window->QMainWindow::menuBar()->isVisible());
    EXPECT_TRUE(window->panel().isVisible());
    // A window system may apply the old geometry some time after the request, so this polls for up
    // to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry() == placement; }, 2000))
        << "at " << window->geometry().x() << "," << window->geometry().y() << " "
        << window->width() << "x" << window->height();
}

// Both states are set before full screen is entered, so that leaving it must bring them back
// instead of the defaults.
TEST_F(MainWinTest, FullScreenKeepsAStoppedSimulationStoppedAndAHiddenPanelHidden) {
    key(Qt::Key_Space);
    key(Qt::Key_Tab);
    ASSERT_FALSE(window->controlPanelShown());
    key(Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(doc.clock().stopped());
    key(Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(window->isFullScreenMode());
    EXPECT_TRUE(doc.clock().stopped());
    // The panel comes back hidden at the first idle pass in the window.
    EXPECT_EQ(idleUntil([&] { return !window->controlPanelShown(); }), 1);
    EXPECT_FALSE(window->panel().isVisible());
}

TEST_F(MainWinTest, FullScreenWaitsForTheRenderThread) {
    window->startRenderThread();
    // With the render thread running, the call only leaves a pending request; a later idle pass
    // makes the switch and clears the flag.
    window->enterFullScreen();
    EXPECT_FALSE(window->isFullScreenMode());
    EXPECT_TRUE(window->renderFlags().fullScreenPending);
    EXPECT_GE(idleUntil([&] { return window->isFullScreenMode(); }), 1);
    EXPECT_FALSE(window->renderFlags().fullScreenPending);
    window->leaveFullScreen();
}

TEST_F(MainWinTest, WindowSizePresetsKeepTheTopLeftCorner) {
    window->move(20, 10);
    QApplication::processEvents();
    // The corner is read back instead of assumed to be (20, 10), since a window manager may adjust
    // the move.
    const QPoint corner = window->pos();
    key(Qt::Key_7, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(1024, 768); }, 2000));
    EXPECT_EQ(window->pos(), corner);
    key(Qt::Key_6, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(800, 600); }, 2000));
    EXPECT_EQ(window->pos(), corner);
}

TEST_F(MainWinTest, EscapeInTheWindowClosesIt) {
    key(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWinTest, TabGivesTheViewTheWholeWidth) {
    key(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(window->view().width(), window->centralWidget()->width());
    key(Qt::Key_Tab);
    QApplication::processEvents();
    // With the column back, the view is 204 pixels narrower than the central widget.
    EXPECT_EQ(window->view().width(), window->centralWidget()->width() - 200 - 4);
}

TEST_F(MainWinTest, TheBarBetweenThePanesCannotBeDragged) {
    auto* splitter = qobject_cast<QSplitter*>(window->centralWidget());
    ASSERT_NE(splitter, nullptr);
    // QSplitter keeps handle 0 hidden, so handle 1 is the bar between the first two panes.
    QWidget* bar = splitter->handle(1);
    const int width = window->view().width();
    const QPoint middle(bar->width() / 2, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseMove(bar, middle - QPoint(150, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, middle - QPoint(150, 0));
    QApplication::processEvents();
    EXPECT_EQ(window->view().width(), width);
    // A splitter's bar normally shows a resize cursor; the plain arrow tells the user that this
    // one does not move.
    EXPECT_EQ(bar->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace volarium
