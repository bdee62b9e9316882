#include "app/main_win.h"

#include <QAction>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>

#include "app/menu_layout.h"
#include "camera/camera_control.h"
#include "land/landscape.h"
#include "sim/flyer.h"
#include "sim/simulation.h"
#include "ui/control_panel.h"
#include "ui/view_gl.h"

namespace volarium {

namespace {

constexpr int kPanelWidth = 200;

const Point3 kNamedColours[] = {
    {0.86f, 0.86f, 0.86f}, {0.78f, 0.78f, 0.19f}, {0.78f, 0.19f, 0.78f}};

}  // namespace

MainWin::MainWin(Simulation& doc, GlSceneRenderer& renderer, const TickSource& ticks,
                 volarium::RenderFlags& flags)
    : doc_(&doc), flags_(&flags) {
    setWindowTitle(QStringLiteral("Simulation1 - Volarium"));
    resize(800, 600);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    view_ = new ViewGL(doc, renderer, ticks);
    panel_ = new ControlPanel(doc, [this] { setFocus(); });
    panel_->setFixedWidth(kPanelWidth);
    splitter->addWidget(view_);
    splitter->addWidget(panel_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setChildrenCollapsible(false);
    splitter->handle(1)->setEnabled(false);  // the bar between the panes cannot be dragged
    setCentralWidget(splitter);
    setFocusPolicy(Qt::StrongFocus);

    camera_ = std::make_unique<CameraControl>(view_->camera(), doc, *panel_);
    panel_->setCameraControl(camera_.get());
    view_->setCameraControl(camera_.get());
    doc.setShell(this);

    for (const MenuEntry& popup : volarium::menuBar()) {
        buildMenu(QMainWindow::menuBar()->addMenu(
                      QString::fromUtf8(popup.title.data(), static_cast<int>(popup.title.size()))),
                  popup.entries);
    }
    // Esc has a key and no menu item; the keys work with the menu bar hidden too.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, [this] { runCommand(40300); });
    addAction(escape);
    camera_->updateCamera();
}

MainWin::~MainWin() {
    doc_->setShell(nullptr);
}

void MainWin::buildMenu(QMenu* menu, const std::vector<MenuEntry>& entries) {
    connect(menu, &QMenu::aboutToShow, this, [this] { refreshCheckMarks(); });
    for (const MenuEntry& e : entries) {
        switch (e.kind) {
            case MenuEntry::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuEntry::Kind::Popup:
                buildMenu(menu->addMenu(
                              QString::fromUtf8(e.title.data(), static_cast<int>(e.title.size()))),
                          e.entries);
                break;
            case MenuEntry::Kind::Command: {
                const CommandInfo* c = findCommand(e.id);
                auto* action = menu->addAction(
                    QString::fromUtf8(c->text.data(), static_cast<int>(c->text.size())));
                if (!c->key.empty()) {
                    action->setShortcut(QKeySequence::fromString(
                        QString::fromUtf8(c->key.data(), static_cast<int>(c->key.size()))));
                }
                action->setCheckable(checkState(e.id) >= 0);
                const int id = e.id;
                connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
                addAction(action);  // the key works while the menu bar is hidden
                actions_[id] = action;
                break;
            }
        }
    }
}

int MainWin::checkState(int id) const {
    const BehaviourSwitches& s = doc_->switches();
    const Landscape* land = doc_->landscape();
    if (id >= 40060 && id <= 40075) {
        return land != nullptr && land->isChecked(id) ? 1 : (id == 40073 || id == 40074 ? -1 : 0);
    }
    switch (id) {
        case 40020:
            return camera_->cameraMode() == CameraMode::Landscape;
        case 40021:
            return camera_->cameraMode() == CameraMode::Boid;
        case 40040:
        case 40041:
        case 40042:
        case 40043:
        case 40044:
            return static_cast<int>(doc_->drawMode()) == id - 40040;
        case 40049:
        case 40050:
        case 40051:
            return static_cast<int>(doc_->numberingMode()) == id - 40049;
        case 40052:
        case 40053:
        case 40054:
            return static_cast<int>(doc_->meshType()) == id - 40052;
        case 40080:
            return s.cohesionOn;
        case 40081:
            return s.alignmentOn;
        case 40082:
            return s.separationOn;
        case 40083:
            return s.vFormationOn;
        case 40084:
            return s.randomOn;
        case 40085:
            return s.fixedSpeed;
        case 40086:
            return s.showVFormationLines;
        case 40087:
            return s.showLandAvoidance;
        case 40094:
            return panel_->isVisible();
        default:
            return -1;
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

void MainWin::runCommand(int id) {
    CameraControl& cam = *camera_;
    BehaviourSwitches& s = doc_->switches();
    switch (id) {
        case 40012:
            doc_->clock().toggleRunning();
            panel_->showRunState();
            setFocus();
            return;
        case 40020:
            cam.viewLandscape();
            return;
        case 40021:
            if (cam.cameraMode() != CameraMode::Boid) {
                cam.followFlyer();
            }
            return;
        case 40022:
            cam.viewFromAbove();
            return;
        case 40023:
            cam.viewNorth();
            return;
        case 40024:
            cam.viewEast();
            return;
        case 40025:
            cam.viewSouth();
            return;
        case 40026:
            cam.viewWest();
            return;
        case 40030:
            cam.stepDistance(-25);
            return;
        case 40031:
            cam.stepDistance(+25);
            return;
        case 40032:
            cam.stepElevation(+4);
            return;
        case 40033:
            cam.stepElevation(-4);
            return;
        case 40034:
            cam.stepRotation(-4);
            return;
        case 40035:
            cam.stepRotation(+4);
            return;
        case 40036:
            cam.centreRotation();
            return;
        case 40037:
            cam.changeView();
            return;
        case 40038:
            cam.previousFlyer();
            return;
        case 40039:
            cam.nextFlyer();
            return;
        case 40045:
            doc_->setTargetCount(std::min(doc_->targetCount() + 1, Simulation::kMaxFlyers));
            panel_->setFlyerCountSlider(doc_->flyerCount());
            return;
        case 40046:
            if (doc_->targetCount() > 0) {
                doc_->setTargetCount(doc_->targetCount() - 1);
            }
            return;
        case 40047:
        case 40048:
            panel_->stepMeshSize(id == 40047 ? 5 : -5);
            return;
        case 40049:
        case 40050:
        case 40051:
            doc_->setNumberingMode(static_cast<NumberingMode>(id - 40049));
            return;
        case 40080:
            s.cohesionOn = !s.cohesionOn;
            return;
        case 40081:
            s.alignmentOn = !s.alignmentOn;
            return;
        case 40082:
            s.separationOn = !s.separationOn;
            return;
        case 40083:
            s.vFormationOn = !s.vFormationOn;
            return;
        case 40084:
            s.randomOn = !s.randomOn;
            return;
        case 40085:
            s.fixedSpeed = !s.fixedSpeed;
            return;
        case 40086:
            s.showVFormationLines = !s.showVFormationLines;
            return;
        case 40087:
            s.showLandAvoidance = !s.showLandAvoidance;
            return;
        case 40094:
            panel_->setVisible(!panel_->isVisible());
            return;
        case 40300:
        case 57665:
            close();
            return;
        default:
            break;
    }
    if (id >= 40040 && id <= 40044) {
        const auto mode = static_cast<DrawMode>(id - 40040);
        if (mode != doc_->drawMode()) {
            doc_->setDrawMode(mode);
            doc_->restartMeshRebuild();
        }
        return;
    }
    if (id >= 40052 && id <= 40054) {
        const auto type = static_cast<MeshType>(id - 40052);
        if (type != doc_->meshType()) {
            doc_->setMeshType(type);
            doc_->restartMeshRebuild();
        }
        return;
    }
    if (id >= 40055 && id <= 40057) {
        const Point3& c = kNamedColours[id - 40055];
        doc_->setFlyerColour(c);
        for (int i = 0; i < doc_->flyerCount(); ++i) {
            doc_->flyer(i).setColour(c.x, c.y, c.z);
        }
        return;
    }
    if (doc_->landscape() != nullptr && doc_->landscape()->runCommand(id)) {
        return;
    }
    // The dialogs come with their own issue; until then say so rather than do nothing.
    const CommandInfo* c = findCommand(id);
    QMessageBox::information(
        this, QStringLiteral("Volarium"),
        QStringLiteral("\"%1\" is not available yet.")
            .arg(QString::fromUtf8(c->text.data(), static_cast<int>(c->text.size()))
                     .section(QLatin1Char('\t'), 0, 0)
                     .remove(QLatin1Char('&'))));
}

void MainWin::paintViews() {
    view_->repaint();
    panel_->showSimulationTime();
}

int MainWin::meshSize() const {
    return panel_->meshSize();
}
int MainWin::hoveredFlyer() const {
    return view_->hoveredFlyer();
}
void MainWin::showFlyerCount(int count) {
    panel_->showFlyerCount(count);
}

void MainWin::afterFlockShrink(int flyerCount) {
    if (camera_->cameraMode() == CameraMode::Boid && camera_->followedFlyer() >= flyerCount) {
        camera_->viewLandscape();
    }
    panel_->setFlyerCountSlider(flyerCount);
}

void MainWin::showFrameRate(int framesPerSecond) {
    panel_->showFrameRate(framesPerSecond);
}

}  // namespace volarium
