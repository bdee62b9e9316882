#pragma once

#include <QMainWindow>
#include <QRect>
#include <QTimer>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "app/frame_loop.h"
#include "app/main_thread_calls.h"
#include "app/modal_render_thread.h"
#include "base/point3.h"
#include "platform/display_mode.h"
#include "sim/document_shell.h"
#include "ui/view_settings.h"

class QAction;
class QLabel;
class QMenu;

namespace volarium {

class CameraControl;
class ControlPanel;
class DisplaySwitch;
class Simulation;
class StatisticsWindow;
class TickSource;
class ViewGL;
struct MenuEntry;

/// The main frame: the menu bar and keys, the 3-D view on the left and the control panel in a
/// 200-pixel column on the right, full screen, and the window side of the document. It owns the
/// frame loop and the modal render thread that stands in for it while a dialog holds the main
/// thread.
class MainWin : public QMainWindow, public DocumentShell, public WindowActions {
public:
    /// `displaySwitch` changes the resolution for full screen (none: the window covers the
    /// desktop as it is); `displayModes` lists the resolutions to choose from (none: the X
    /// server's).
    MainWin(Simulation& doc, const TickSource& ticks,
            std::unique_ptr<DisplaySwitch> displaySwitch = nullptr,
            std::unique_ptr<DisplayModeSource> displayModes = nullptr);
    ~MainWin() override;

    /// One frame, now: the flock advanced and drawn in the 3-D view, the panel's time shown. Main
    /// thread only.
    void paintViews();
    /// One idle pass of the frame loop.
    void idlePass() { loop_.idlePass(); }
    /// Runs a menu or key command.
    void runCommand(CommandId id);
    /// The largest flock the window flies, which the flock-size slider and Add Flyer reach;
    /// kWindowMaxFlyers until set. The program sets windowFlyerLimit of its options.
    void setFlyerLimit(int limit);
    /// Starts (or keeps) the render thread that draws while a dialog holds the main thread.
    void startRenderThread();

    void enterFullScreen();
    void leaveFullScreen();
    bool isFullScreenMode() const { return fullScreen_; }
    /// The resolution full screen asks for; the display-mode dialog changes it.
    DisplayMode& fullScreenMode() { return fullScreenMode_; }

    ViewGL& view() { return *view_; }
    ControlPanel& panel() { return *panel_; }
    /// The "Flock Statistics" window; none before it is first opened.
    StatisticsWindow* statisticsWindow() { return statistics_; }
    CameraControl& cameraControl() { return *camera_; }
    const volarium::RenderFlags& renderFlags() const { return flags_; }
    int renderThreadsStarted() const { return renderThread_.threadsStarted(); }
    long long renderThreadFrames() const { return renderThread_.framesDrawn(); }
    /// What the window shows that the flock never reads.
    ViewSettings& viewSettings() { return viewSettings_; }
    const ViewSettings& viewSettings() const { return viewSettings_; }
    /// Whether the menu item `id` shows a check mark now; -1 for items without one.
    int checkState(CommandId id);

    // WindowActions: what the commands ask of the window.
    void loadConfiguration() override;
    void saveConfiguration() override;
    void startStop() override;
    void stepFlyerSize(int step) override;
    void showTargetCount(int count) override;
    int flyerLimit() const override { return flyerLimit_; }
    void chooseFlyerColour() override;
    void editFlyerAttributes() override;
    void editPredatorSettings() override;
    void toggleFullScreen() override;
    void selectDisplayMode() override;
    void setWindowSize(int width, int height, bool restoreMaximised) override;
    void toggleControlPanel() override;
    bool controlPanelShown() const override { return controlPanelShown_; }
    void chooseBackgroundColour() override;
    void toggleFlockStatistics() override;
    bool flockStatisticsShown() const override;
    void showAbout() override;
    void escape() override;
    void exit() override;

    // DocumentShell
    bool renderThreadDone() const override { return flags_.renderThreadDone; }
    void showFlyerCount(int count) override;
    void afterFlockShrink(int flyerCount) override;
    void afterFlyerRemoved(int index) override;
    void showFrameRate(int framesPerSecond) override;
    void flockCutForSlowFrames(int count, int framesPerSecond) override;
    /// The last cut's notice on the status bar; empty before any cut.
    QString flockCutNotice() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// The window's first exposure, when the window manager's frame is known.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu(QMenu* menu, const std::vector<MenuEntry>& entries);
    /// The action of command `id`, owned by `owner`: its menu text, its key (working anywhere in
    /// the window), its check mark if it has one.
    QAction* commandAction(CommandId id, QObject* owner);
    void refreshCheckMarks();
    /// Greys out the items that could do nothing now, and brings back the others.
    void refreshEnabledItems();
    /// What the commands act on: the document, the camera and this window.
    CommandContext commandContext() { return {*doc_, *camera_, viewSettings_, *this}; }
    void loadConfigurationFile();
    void saveConfigurationFile();
    /// Runs the colour dialog; true when Set closed it, with the colour in `colour`.
    bool chooseColour(const QString& caption, Point3& colour);
    void layoutPanes();
    /// Sets the outer size of the window, keeping its top-left corner.
    void setOuterSize(int width, int height);
    /// Runs a modal dialog with the render thread drawing behind it.
    template <typename Dialog>
    void withRenderThread(Dialog&& showDialog);
    /// Runs a modal dialog with the simulation paused and no frames drawn behind it.
    template <typename Dialog>
    void paused(Dialog&& showDialog);

    Simulation* doc_;
    int flyerLimit_;
    ViewSettings viewSettings_;
    ViewGL* view_;
    ControlPanel* panel_;
    StatisticsWindow* statistics_ = nullptr;  ///< made when first opened
    QLabel* cutNotice_ = nullptr;  ///< on the status bar, which shows from the first cut on
    std::unique_ptr<CameraControl> camera_;
    std::map<CommandId, QAction*> actions_;
    /// The actions whose commands have an enabling rule, with the rule.
    std::vector<std::pair<QAction*, bool (*)(const CommandContext&)>> enablingRules_;
    volarium::RenderFlags flags_;
    FrameLoop loop_;
    MainThreadCalls mainThreadCalls_;  ///< the render thread's paints, served here
    QTimer serveRenderThread_;         ///< serves them, also inside a dialog's loop
    ModalRenderThread renderThread_;
    std::unique_ptr<DisplaySwitch> displaySwitch_;
    std::unique_ptr<DisplayModeSource> displayModes_;
    DisplayMode fullScreenMode_{640, 480, 16};  ///< every run starts with this
    bool fullScreen_ = false;
    bool controlPanelShown_ = true;
    /// The start-up size waits for the window's frame, known once the window first shows.
    bool startSizePending_ = true;
    /// Where the window stood before full screen, as the window system reports it.
    struct Placement {
        QRect geometry;  ///< without the window manager's frame
        bool maximized = false;
    };
    Placement savedPlacement_;
};

}  // namespace volarium
