// The frame's display states: the control-panel column, the window-size presets and full screen.

#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "app/main_win.h"
#include "platform/display_switch.h"
#include "sim/simulation.h"
#include "ui/control_panel.h"
#include "ui/statistics_window.h"
#include "ui/view_gl.h"

namespace volarium {

void MainWin::layoutPanes() {
    // The splitter gives the 3-D view whatever the column leaves.
    panel_->setVisible(controlPanelShown_ && !fullScreen_);
    if (cutNotice_ != nullptr) {
        statusBar()->setVisible(!fullScreen_);  // full screen is the view's alone
    }
}

void MainWin::toggleControlPanel() {
    if (fullScreen_) {
        return;  // a pending toggle waits for the window to come back
    }
    if (!flags_.renderThreadDone) {
        // Re-laying the panes paints, which must not overlap the render thread's frames.
        flags_.keepRendering = false;
        flags_.panelTogglePending = true;
        return;
    }
    controlPanelShown_ = !controlPanelShown_;
    layoutPanes();
    flags_.panelTogglePending = false;
}

void MainWin::setOuterSize(int width, int height) {
    // The window frame, where a window manager draws one, counts towards the size.
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(QSize(width, height) - frame);
}

void MainWin::enterFullScreen() {
    if (!flags_.renderThreadDone) {
        flags_.fullScreenPending = true;
        return;
    }
    if (!controlPanelShown_) {
        // Full screen starts from the shown panel; the pending toggle hides it again at the first
        // idle pass back in the window.
        toggleControlPanel();
        flags_.panelTogglePending = true;
    }
    const SimulationPause pause(*doc_);
    savedPlacement_ = {geometry(), isMaximized()};
    QMainWindow::menuBar()->hide();
    // The window covers the display at the mode's size, or the desktop as it is where the display
    // cannot change its resolution.
    const QRect desktop = screen()->geometry();
    const bool switched =
        displaySwitch_ && displaySwitch_->switchTo(fullScreenMode_.width, fullScreenMode_.height);
    const QRect area =
        switched ? QRect(desktop.topLeft(), QSize(static_cast<int>(fullScreenMode_.width),
                                                  static_cast<int>(fullScreenMode_.height)))
                 : desktop;
    fullScreen_ = true;
    layoutPanes();
    // A window manager is asked for full screen; without one nothing would honour the request, so
    // the window places itself too.
    showFullScreen();
    setGeometry(area);
    raise();
    if (flockStatisticsShown()) {
        // A window manager keeps a tool window above its owner; without one, the raise above
        // would bury the open chart under the full-screen window.
        statistics_->raise();
    }
    activateWindow();
    setFocus();
    flags_.fullScreenPending = false;
}

void MainWin::leaveFullScreen() {
    const SimulationPause pause(*doc_);
    if (displaySwitch_) {
        displaySwitch_->restore();
    }
    showNormal();
    // The exact geometry, not a saved state the window system may adjust (Qt's own restore moves
    // a window at the top of the screen down by a guessed title bar).
    setGeometry(savedPlacement_.geometry);
    if (savedPlacement_.maximized) {
        showMaximized();
    }
    QMainWindow::menuBar()->show();
    fullScreen_ = false;
    layoutPanes();
    setFocus();
}

}  // namespace volarium
