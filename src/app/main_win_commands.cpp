// The menu and key commands: the camera's, the document's and the frame's.

#include "app/main_win.h"
#include "camera/camera_control.h"
#include "land/landscape.h"
#include "sim/flyer.h"
#include "sim/simulation.h"
#include "ui/control_panel.h"

namespace volarium {

void MainWin::runCommand(int id) {
    if (runCameraCommand(id) || runFlockCommand(id)) {
        return;
    }
    if (doc_->landscape() != nullptr && doc_->landscape()->runCommand(id)) {
        return;
    }
    if (runDialogCommand(id)) {
        return;
    }
    switch (id) {
        case 40090:
            fullScreen_ ? leaveFullScreen() : enterFullScreen();
            return;
        case 40092:
        case 40093:
            if (!fullScreen_) {
                if (id == 40092 && isMaximized()) {
                    showNormal();
                }
                id == 40092 ? setOuterSize(800, 600) : setOuterSize(1024, 768);
            }
            return;
        case 40094:
            toggleControlPanel();
            return;
        case 40300:
            fullScreen_ ? leaveFullScreen() : void(close());
            return;
        case 57665:
            close();
            return;
        default:
            return;
    }
}

bool MainWin::runCameraCommand(int id) {
    CameraControl& cam = *camera_;
    switch (id) {
        case 40020:
            cam.viewLandscape();
            return true;
        case 40021:
            if (cam.cameraMode() != CameraMode::Boid) {
                cam.followFlyer();
            }
            return true;
        case 40022:
            cam.viewFromAbove();
            return true;
        case 40023:
            cam.viewNorth();
            return true;
        case 40024:
            cam.viewEast();
            return true;
        case 40025:
            cam.viewSouth();
            return true;
        case 40026:
            cam.viewWest();
            return true;
        case 40030:
            cam.stepDistance(-25);
            return true;
        case 40031:
            cam.stepDistance(+25);
            return true;
        case 40032:
            cam.stepElevation(+4);
            return true;
        case 40033:
            cam.stepElevation(-4);
            return true;
        case 40034:
            cam.stepRotation(-4);
            return true;
        case 40035:
            cam.stepRotation(+4);
            return true;
        case 40036:
            cam.centreRotation();
            return true;
        case 40037:
            cam.changeView();
            return true;
        case 40038:
            cam.previousFlyer();
            return true;
        case 40039:
            cam.nextFlyer();
            return true;
        default:
            return false;
    }
}

bool MainWin::runFlockCommand(int id) {
    BehaviourSwitches& s = doc_->switches();
    bool* flip = nullptr;
    switch (id) {
        case 40012:
            panel_->startStop();
            return true;
        case 40045:
            // The panel shows the new flyer once the flock step has added it.
            doc_->setTargetCount(std::min(doc_->targetCount() + 1, Simulation::kMaxFlyers));
            return true;
        case 40046:
            if (doc_->targetCount() > 0) {
                doc_->setTargetCount(doc_->targetCount() - 1);
            }
            return true;
        case 40047:
        case 40048:
            panel_->stepMeshSize(id == 40047 ? 5 : -5);
            return true;
        case 40049:
        case 40050:
        case 40051:
            doc_->setNumberingMode(static_cast<NumberingMode>(id - 40049));
            return true;
        case 40080:
            flip = &s.cohesionOn;
            break;
        case 40081:
            flip = &s.alignmentOn;
            break;
        case 40082:
            flip = &s.separationOn;
            break;
        case 40083:
            flip = &s.vFormationOn;
            break;
        case 40084:
            flip = &s.randomOn;
            break;
        case 40085:
            flip = &s.fixedSpeed;
            break;
        case 40086:
            flip = &s.showVFormationLines;
            break;
        case 40087:
            flip = &s.showLandAvoidance;
            break;
        default:
            break;
    }
    if (flip != nullptr) {
        *flip = !*flip;
        return true;
    }
    if (id >= 40040 && id <= 40044) {
        const auto mode = static_cast<DrawMode>(id - 40040);
        if (mode != doc_->drawMode()) {
            doc_->setDrawMode(mode);
            doc_->restartMeshRebuild();
        }
        return true;
    }
    if (id >= 40052 && id <= 40054) {
        const auto type = static_cast<MeshType>(id - 40052);
        if (type != doc_->meshType()) {
            doc_->setMeshType(type);
            doc_->restartMeshRebuild();
        }
        return true;
    }
    if (id >= 40055 && id <= 40057) {
        doc_->selectNamedColour(id - 40055);
        return true;
    }
    return false;
}

}  // namespace volarium
