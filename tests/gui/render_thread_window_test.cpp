// The frame loop and the modal render thread in the real window: dialogs keep frames coming,
// work that must not overlap the thread waits for it, and a close is never lost.

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QTimer>

#include "main_win_fixture.h"
#include "sim/flyer.h"
#include "ui/view_gl.h"

namespace volarium {
namespace {

using test::MainWinTest;

/// Closes whatever modal dialog is open once `whileOpen` has looked at the window.
template <typename Check>
void whileDialogOpen(Check whileOpen) {
    QTimer::singleShot(0, [whileOpen] {
        whileOpen();
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->close();
        }
    });
}

TEST_F(MainWinTest, AModalDialogKeepsFramesComingFromOneRenderThread) {
    window->idlePass();
    const int threadsBefore = window->renderThreadsStarted();
    int framesWhileOpen = 0;
    bool aliveWhileOpen = false;
    bool flewWhileOpen = false;
    whileDialogOpen([&] {
        const long long frames = window->renderThreadFrames();
        const Point3 before = doc.flyer(0).position();
        // The dialog's own loop serves the thread's paints meanwhile.
        (void)QTest::qWaitFor([&] { return window->renderThreadFrames() - frames > 2; }, 10000);
        framesWhileOpen = static_cast<int>(window->renderThreadFrames() - frames);
        flewWhileOpen = !(doc.flyer(0).position() == before);
        aliveWhileOpen = !window->renderFlags().renderThreadDone;
    });
    key(Qt::Key_F4);  // Flyer Attributes: a modal dialog with the thread behind it
    EXPECT_GT(framesWhileOpen, 2);
    EXPECT_TRUE(flewWhileOpen);
    EXPECT_TRUE(aliveWhileOpen);
    EXPECT_EQ(window->renderThreadsStarted(), threadsBefore + 1);
    EXPECT_FALSE(window->renderFlags().keepRendering);
    EXPECT_GE(idleUntil([&] { return window->renderFlags().renderThreadDone.load(); }), 0);

    // A second dialog right after the first: never more than one thread at a time.
    whileDialogOpen([] {});
    key(Qt::Key_F4);
    EXPECT_LE(window->renderThreadsStarted(), threadsBefore + 2);
    EXPECT_GE(idleUntil([&] { return window->renderFlags().renderThreadDone.load(); }), 0);
}

TEST_F(MainWinTest, ACloseDuringTheRenderThreadGoesThroughAFewIdlePassesLater) {
    window->startRenderThread();
    window->close();
    EXPECT_TRUE(window->isVisible());  // deferred, not lost
    EXPECT_TRUE(window->renderFlags().closePending);
    const int passes = idleUntil([&] { return !window->isVisible(); }, 50);
    EXPECT_GE(passes, 1);
    EXPECT_LE(passes, 10);
}

TEST_F(MainWinTest, ThePanelToggleWaitsForTheRenderThread) {
    window->startRenderThread();
    key(Qt::Key_Tab);
    EXPECT_TRUE(window->panel().isVisible());
    EXPECT_TRUE(window->renderFlags().panelTogglePending);
    EXPECT_GE(idleUntil([&] { return !window->renderFlags().panelTogglePending; }), 1);
    EXPECT_FALSE(window->panel().isVisible());
    EXPECT_FALSE(window->controlPanelShown());
}

TEST_F(MainWinTest, CheckMarksFollowTheStateWhenAMenuOpens) {
    struct Case {
        QKeySequence key;
        bool checkedAfter;
    };
    const Case cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_V), true},                   // V-Formation Forming on
        {QKeySequence(Qt::CTRL | Qt::Key_C), false},                  // Cohesion off
        {QKeySequence(Qt::Key_F5), true},                             // flyers in wireframe
        {QKeySequence(Qt::CTRL | Qt::Key_3), true},                   // animated bird
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), true},                 // no numbering
        {QKeySequence(Qt::Key_Tab), false},                           // panel hidden
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Asterisk), true},  // camera on a boid
    };
    for (const Case& c : cases) {
        const QKeyCombination combination = c.key[0];
        key(combination.key(), combination.keyboardModifiers());
        const QAction* item = nullptr;
        for (QMenu* menu : window->QMainWindow::menuBar()->findChildren<QMenu*>()) {
            emit menu->aboutToShow();  // what opening the menu does
            for (const QAction* action : menu->actions()) {
                if (action->shortcut() == c.key) {
                    item = action;
                }
            }
        }
        ASSERT_NE(item, nullptr) << c.key.toString().toStdString();
        EXPECT_EQ(item->isChecked(), c.checkedAfter) << c.key.toString().toStdString();
    }
}

TEST_F(MainWinTest, TheViewShowsAnElevenPixelCrosshair) {
    const QCursor cursor = window->view().cursor();
    EXPECT_EQ(cursor.pixmap().size(), QSize(11, 11));
    EXPECT_EQ(cursor.hotSpot(), QPoint(5, 5));
}

TEST_F(MainWinTest, ANewDrawingContextBuildsEveryMeshAgain) {
    // Qt gives the view a new context when it moves to another window.
    ViewGL& view = window->view();
    QWidget* splitter = view.parentWidget();
    QWidget elsewhere;
    elsewhere.resize(400, 300);
    view.setParent(&elsewhere);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    view.repaint();
    EXPECT_EQ(view.contextsRebuilt(), 1);
    // The view still picks from the new context's view: a flyer under the middle is found.
    doc.flyer(7).setPosition(0, 0, 0);
    window->panel().setPosition(CameraSlider::MeshSize, 250);
    EXPECT_EQ(view.pickAt(view.width() / 2, view.height() / 2), 7);
    static_cast<QSplitter*>(splitter)->insertWidget(0, &view);  // back into the window
}

}  // namespace
}  // namespace volarium
