#pragma once

#include <QMainWindow>
#include <map>
#include <memory>

#include "app/modal_render_thread.h"
#include "sim/document_shell.h"

class QAction;
class QMenu;

namespace volarium {

class CameraControl;
class ControlPanel;
class GlSceneRenderer;
class Simulation;
class TickSource;
class ViewGL;
struct MenuEntry;

/// The main frame: the menu bar and keys, the 3-D view on the left and the control panel in a
/// 200-pixel column on the right, and the window side of the document.
class MainWin : public QMainWindow, public DocumentShell {
public:
    MainWin(Simulation& doc, GlSceneRenderer& renderer, const TickSource& ticks,
            volarium::RenderFlags& flags);
    ~MainWin() override;

    /// Paints the 3-D view (which steps the flock) and the panel's time, now.
    void paintViews();
    /// Runs a menu or key command by id.
    void runCommand(int id);
    ViewGL& view() { return *view_; }
    ControlPanel& panel() { return *panel_; }
    CameraControl& cameraControl() { return *camera_; }

    // DocumentShell
    int meshSize() const override;
    int hoveredFlyer() const override;
    bool renderThreadDone() const override { return flags_->renderThreadDone; }
    void showFlyerCount(int count) override;
    void afterFlockShrink(int flyerCount) override;
    void showFrameRate(int framesPerSecond) override;

private:
    void buildMenu(QMenu* menu, const std::vector<MenuEntry>& entries);
    void refreshCheckMarks();
    /// Whether a checkable command's mark shows now; -1 for commands without one.
    int checkState(int id) const;

    Simulation* doc_;
    volarium::RenderFlags* flags_;
    ViewGL* view_;
    ControlPanel* panel_;
    std::unique_ptr<CameraControl> camera_;
    std::map<int, QAction*> actions_;
};

}  // namespace volarium
