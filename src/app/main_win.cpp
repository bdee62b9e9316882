#include "app/main_win.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QThread>
#include <QWindow>

#include "app/keypad_keys.h"
#include "app/menu_layout.h"
#include "camera/camera_control.h"
#include "land/landscape.h"
#include "platform/display_switch.h"
#include "platform/xrandr_display_modes.h"
#include "run/run_options.h"
#include "sim/simulation.h"
#include "ui/control_panel.h"
#include "ui/program_icon.h"
#include "ui/readouts.h"
#include "ui/statistics_window.h"
#include "ui/view_gl.h"

namespace volarium {

namespace {

constexpr int kPanelWidth = 200;
/// The window's outer size at start, its frame included, as Ctrl+6 sets it.
constexpr QSize kStartSize(800, 600);

/// A splitter whose bar cannot be dragged and never shows the sizing pointer.
QSplitter* fixedSplitter(QWidget* parent) {
    auto* splitter = new QSplitter(Qt::Horizontal, parent);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(4);
    return splitter;
}

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

}  // namespace

MainWin::MainWin(Simulation& doc, const TickSource& ticks,
                 std::unique_ptr<DisplaySwitch> displaySwitch,
                 std::unique_ptr<DisplayModeSource> displayModes)
    : doc_(&doc),
      flyerLimit_(kWindowMaxFlyers),
      loop_(flags_, doc,
            {[this] { toggleControlPanel(); }, [this] { enterFullScreen(); },
             [this] { paintViews(); }, [this] { view_->updateHoverFromCursor(); },
             [this] { close(); }, [this] { view_->rebuildNextMesh(); }}),
      // The render thread's paints and read-out changes are served by the main thread, inside
      // whatever dialog holds it.
      renderThread_(flags_, doc,
                    [this] { mainThreadCalls_.callAndWait([this] { paintViews(); }); }),
      displaySwitch_(std::move(displaySwitch)),
      displayModes_(displayModes ? std::move(displayModes)
                                 : std::make_unique<XRandrDisplayModes>()) {
    setWindowTitle(QStringLiteral("Simulation1 - Volarium"));
    setWindowIcon(programIcon());
    resize(kStartSize);  // no frame is known before the window shows: see eventFilter
    serveRenderThread_.setInterval(0);
    connect(&serveRenderThread_, &QTimer::timeout, this, [this] {
        mainThreadCalls_.serve();
        if (flags_.renderThreadDone) {
            serveRenderThread_.stop();
        }
    });

    QSplitter* splitter = fixedSplitter(this);
    view_ = new ViewGL(doc, viewSettings_, ticks);
    panel_ = new ControlPanel(doc, [this] { setFocus(); });
    view_->setFlyerSizeSource([this] { return panel_->meshSize(); });
    panel_->setFixedWidth(kPanelWidth);
    splitter->addWidget(view_);
    splitter->addWidget(panel_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->handle(1)->setEnabled(false);  // ignores presses, releases and moves
    splitter->handle(1)->setCursor(Qt::ArrowCursor);
    setCentralWidget(splitter);
    setFocusPolicy(Qt::StrongFocus);

    camera_ = std::make_unique<CameraControl>(view_->camera(), doc, *panel_);
    panel_->setCameraControl(camera_.get());
    view_->setCameraControl(camera_.get());
    doc.setShell(this);

    for (const MenuEntry& popup : volarium::menuBar()) {
        buildMenu(QMainWindow::menuBar()->addMenu(text(popup.title)), popup.entries);
    }
    commandAction(CommandId::Escape, this);  // a key without a menu item
    refreshEnabledItems();
    camera_->updateCamera();
}

MainWin::~MainWin() {
    // A render thread still alive may wait for a paint only this thread can serve.
    flags_.keepRendering = false;
    while (!flags_.renderThreadDone) {
        mainThreadCalls_.serve();
        QThread::yieldCurrentThread();
    }
    if (fullScreen_ && displaySwitch_) {
        displaySwitch_->restore();
    }
    doc_->setShell(nullptr);
}

void MainWin::setFlyerLimit(int limit) {
    flyerLimit_ = limit;
    panel_->setCountLimit(limit);
}

void MainWin::startRenderThread() {
    renderThread_.start();
    serveRenderThread_.start();
}

void MainWin::buildMenu(QMenu* menu, const std::vector<MenuEntry>& entries) {
    connect(menu, &QMenu::aboutToShow, this, [this] {
        refreshCheckMarks();
        refreshEnabledItems();
    });
    for (const MenuEntry& e : entries) {
        switch (e.kind) {
            case MenuEntry::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuEntry::Kind::Popup:
                buildMenu(menu->addMenu(text(e.title)), e.entries);
                break;
            case MenuEntry::Kind::Command:
                menu->addAction(commandAction(e.id, menu));
                break;
        }
    }
}

QAction* MainWin::commandAction(CommandId id, QObject* owner) {
    const Command* c = findCommand(id);
    auto* action = new QAction(text(c->text), owner);
    if (!c->key.empty()) {
        action->setShortcut(QKeySequence::fromString(text(c->key)));
    }
    action->setCheckable(c->checked != nullptr);
    if (c->enabled != nullptr) {
        enablingRules_.emplace_back(action, c->enabled);
    }
    connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
    addAction(action);  // on the window, so the key works while the menu bar is hidden
    actions_[id] = action;
    return action;
}

int MainWin::checkState(CommandId id) {
    const Command* command = findCommand(id);
    if (command == nullptr || command->checked == nullptr) {
        return -1;
    }
    return command->checked(commandContext()) ? 1 : 0;
}

void MainWin::refreshEnabledItems() {
    const CommandContext context = commandContext();
    for (const auto& [action, enabled] : enablingRules_) {
        action->setEnabled(enabled(context));  // a disabled action's key does nothing either
    }
}

void MainWin::refreshCheckMarks() {
    for (auto& [id, action] : actions_) {
        const int state = checkState(id);
        if (state >= 0) {
            action->setChecked(state == 1);
        }
    }
}

bool MainWin::event(QEvent* event) {
    // Keypad keys are claimed before the shortcuts are matched (which would take keypad 6 for the
    // main row's 6) and run here when they arrive as key presses.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const std::optional<int> id = keypadCommand(key->keyCombination())) {
            event->accept();
            if (event->type() == QEvent::KeyPress && *id != 0) {
                runCommand(static_cast<CommandId>(*id));
            }
            return true;
        }
    }
    return QMainWindow::event(event);
}

void MainWin::closeEvent(QCloseEvent* event) {
    // While the render thread lives the close waits; every idle pass asks again.
    if (loop_.onCloseRequested()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWin::showEvent(QShowEvent* event) {
    if (startSizePending_ && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
    }
    QMainWindow::showEvent(event);
}

bool MainWin::eventFilter(QObject* watched, QEvent* event) {
    if (startSizePending_ && watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        // A window manager frames the window before it first shows. Unless something has sized
        // it meanwhile, the start-up size is the outer one, frame included, as Ctrl+6's.
        startSizePending_ = false;
        windowHandle()->removeEventFilter(this);
        if (windowState() == Qt::WindowNoState && size() == kStartSize) {
            setOuterSize(kStartSize.width(), kStartSize.height());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWin::paintViews() {
    view_->advanceFrame();
    view_->repaint();
    panel_->showSimulationTime();
    panel_->showHunt();
    refreshEnabledItems();  // a predator released at a set time comes in a frame
    if (statistics_ != nullptr && statistics_->isVisible()) {
        statistics_->sampleIfDue(*doc_);
    }
}

void MainWin::toggleFlockStatistics() {
    if (statistics_ == nullptr) {
        statistics_ = new StatisticsWindow(this);
    }
    if (statistics_->isVisible()) {
        statistics_->hide();
    } else {
        // Beside the window, and never over the panel that reads the flock out.
        const QRect panel = panel_->isVisible()
                                ? QRect(panel_->mapToGlobal(QPoint(0, 0)), panel_->size())
                                : QRect();
        statistics_->openBeside(*this, panel, doc_->hunt().present());
    }
}

bool MainWin::flockStatisticsShown() const {
    return statistics_ != nullptr && statistics_->isVisible();
}

void MainWin::showFlyerCount(int count) {
    panel_->showFlyerCount(count);
}

void MainWin::afterFlockShrink(int flyerCount) {
    if (camera_->cameraMode() == CameraMode::Boid && camera_->followedFlyer() >= flyerCount) {
        camera_->viewLandscape();
    }
}

void MainWin::afterFlyerRemoved(int index) {
    camera_->afterFlyerRemoved(index);
    view_->afterFlyerRemoved(index);
}

void MainWin::showFrameRate(int framesPerSecond) {
    if (QThread::currentThread() != thread()) {  // the render thread closed the window
        mainThreadCalls_.callAndWait(
            [this, framesPerSecond] { panel_->showFrameRate(framesPerSecond); });
        return;
    }
    panel_->showFrameRate(framesPerSecond);
}

void MainWin::flockCutForSlowFrames(int count, int framesPerSecond) {
    if (cutNotice_ == nullptr) {
        // Made at the first cut, so a window never cut keeps its whole height for the view.
        cutNotice_ = new QLabel;
        cutNotice_->setObjectName(QStringLiteral("flockCutNotice"));
        statusBar()->addPermanentWidget(cutNotice_, 1);  // never hidden by a menu's tips
        layoutPanes();
    }
    const SimulationClock& clock = doc_->clock();
    cutNotice_->setText(QString::fromStdString(
        flockCutText(clock.simulationTicks(), clock.frequency(), count, framesPerSecond)));
}

QString MainWin::flockCutNotice() const {
    return cutNotice_ != nullptr ? cutNotice_->text() : QString();
}

}  // namespace volarium
