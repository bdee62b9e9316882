// The window's side of the commands: the command table runs them on the document, the camera and
// the window; here is what the window does for them.

#include "app/main_win.h"
#include "ui/control_panel.h"

namespace volarium {

void MainWin::runCommand(CommandId id) {
    if (const Command* command = findCommand(id)) {
        CommandContext context = commandContext();
        command->run(context);
        refreshEnabledItems();
    }
}

void MainWin::startStop() {
    panel_->startStop();
}

void MainWin::stepFlyerSize(int step) {
    panel_->stepMeshSize(step);
}

void MainWin::showTargetCount(int count) {
    panel_->setCountSlider(count);
}

void MainWin::toggleFullScreen() {
    fullScreen_ ? leaveFullScreen() : enterFullScreen();
}

void MainWin::setWindowSize(int width, int height, bool restoreMaximised) {
    if (fullScreen_) {
        return;
    }
    if (restoreMaximised && isMaximized()) {
        showNormal();
    }
    setOuterSize(width, height);
}

void MainWin::escape() {
    fullScreen_ ? leaveFullScreen() : void(close());
}

void MainWin::exit() {
    close();
}

}  // namespace volarium
