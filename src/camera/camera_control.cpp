#include "camera/camera_control.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/flight_math.h"
#include "sim/flyer.h"
#include "sim/hunt.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

/// Ry(theta) Rx(elevation) applied to (0, 0, distance), angles in degrees.
Point3 orbitOffset(double distance, double elevation, double theta) {
    const double e = elevation * kDegToRad, t = theta * kDegToRad;
    // Rx: (0, 0, D) -> (0, D sin e, D cos e); Ry: (x, y, z) -> (x cos t + z sin t, y, -x sin t + z
    // cos t).
    const double y = distance * std::sin(e);
    const double z = distance * std::cos(e);
    return {static_cast<float>(z * std::sin(t)), static_cast<float>(y),
            static_cast<float>(z * std::cos(t))};
}

/// Leaves a slider's position unchanged in a preset.
constexpr int kKeep = -1;

/// How far the camera stands from the landscape's centre with the distance slider at its top.
constexpr double kFarthestLandscapeView = 3240.0;
/// The share of the world's half width each step of the distance slider brings it nearer.
constexpr double kHalfWidthsPerDistanceStep = 0.0022222222222222222;

/// The lowest position from `minimum` to `maximum` at which `readOut` shows the value nearest
/// `shown`. Read off the slider itself, so that every value the panel shows is found exactly.
template <typename ReadOut>
int nearestPosition(int shown, int minimum, int maximum, ReadOut readOut) {
    const auto away = [&](int position) {
        return std::llabs(static_cast<long long>(readOut(position)) - shown);
    };
    int nearest = minimum;
    for (int p = minimum + 1; p <= maximum; ++p) {
        if (away(p) < away(nearest)) {
            nearest = p;
        }
    }
    return nearest;
}

/// Whole degrees brought into the rotation slider's 0..359.
int sliderDegrees(long long degrees) {
    return static_cast<int>((degrees % 360 + 360) % 360);
}

}  // namespace

double cameraDistance(CameraMode mode, int position, int meshSize) {
    switch (mode) {
        case CameraMode::Landscape:
            return kFarthestLandscapeView - (kDistanceSliderTop - position) *
                                                static_cast<double>(kWorldHalfWidth) *
                                                kHalfWidthsPerDistanceStep;
        case CameraMode::Boid:
            return meshSize + position + 1;
        case CameraMode::Predator:
            // A predator is drawn twice a flyer's size: the camera stands back as far again.
            return 2 * meshSize + position + 1;
    }
    return 0.0;
}

int cameraElevation(CameraMode mode, int position) {
    return mode == CameraMode::Landscape ? position / 2 : position - 90;
}

ReadOutRange distanceReadOuts(CameraMode mode, int meshSize) {
    const SliderRange slider = sliderRange(CameraSlider::Distance);
    return {static_cast<int>(cameraDistance(mode, slider.minimum, meshSize)),
            static_cast<int>(cameraDistance(mode, slider.maximum, meshSize))};
}

ReadOutRange elevationReadOuts(CameraMode mode) {
    const SliderRange slider = sliderRange(CameraSlider::Elevation);
    return {cameraElevation(mode, slider.minimum), cameraElevation(mode, slider.maximum)};
}

CameraControl::CameraControl(Camera& camera, Simulation& doc, CameraPanel& panel)
    : camera_(&camera), doc_(&doc), panel_(&panel) {}

void CameraControl::updateCamera() {
    const int d = panel_->position(CameraSlider::Distance);
    const int e = panel_->position(CameraSlider::Elevation);
    const int r = panel_->position(CameraSlider::Rotation);
    const double theta = -r - 180.0 - turn_;

    if (cameraMode_ == CameraMode::Boid) {
        if (doc_->flyerCount() == 0) {
            viewLandscape();  // nobody left to follow
            return;
        }
        if (followedFlyer_ < 0) {
            followedFlyer_ = doc_->flyerCount() - 1;
            followFlyer();
        } else if (followedFlyer_ >= doc_->flyerCount()) {
            followedFlyer_ = 0;
            followFlyer();
        }
        camera_->follow(&doc_->flyer(followedFlyer_).position());
    } else if (cameraMode_ == CameraMode::Predator) {
        const Hunt& hunt = doc_->hunt();
        if (followedPredator_ >= hunt.predatorCount()) {
            viewLandscape();  // the predator is gone
            return;
        }
        camera_->follow(&hunt.predator(followedPredator_).position);
    }
    const double distance =
        cameraDistance(cameraMode_, d, panel_->position(CameraSlider::MeshSize));
    const int elevation = cameraElevation(cameraMode_, e);
    // On the orbit around the landscape's centre or the followed flyer, looking at it.
    const Point3 offset = orbitOffset(distance, elevation, theta);
    camera_->setPosition(offset);
    camera_->setDirection(offset * -1.0f, 0.0f);
    // The rotation as the slider would read with the orbit's turn in it: -180..179.
    const int rotation = sliderDegrees(r + std::llround(turn_)) - 180;
    panel_->showCameraSettings(static_cast<int>(distance), elevation, rotation);
}

void CameraControl::setShownDistance(int distance) {
    const int meshSize = panel_->position(CameraSlider::MeshSize);
    panel_->setPosition(
        CameraSlider::Distance,
        nearestPosition(distance, panel_->minimum(CameraSlider::Distance),
                        panel_->maximum(CameraSlider::Distance), [&](int p) {
                            return static_cast<int>(cameraDistance(cameraMode_, p, meshSize));
                        }));
}

void CameraControl::setShownElevation(int elevation) {
    panel_->setPosition(CameraSlider::Elevation,
                        nearestPosition(elevation, panel_->minimum(CameraSlider::Elevation),
                                        panel_->maximum(CameraSlider::Elevation),
                                        [&](int p) { return cameraElevation(cameraMode_, p); }));
}

void CameraControl::startOrbit(double degreesPerSecond) {
    endOrbit();
    orbiting_ = true;
    orbitRate_ = degreesPerSecond;
    orbitStart_ = clockSeconds_;
}

void CameraControl::stopOrbit() {
    endOrbit();
    updateCamera();
}

void CameraControl::endOrbit() {
    if (orbiting_) {
        const int r = panel_->position(CameraSlider::Rotation);
        panel_->setPosition(CameraSlider::Rotation, sliderDegrees(r + std::llround(turn_)));
    }
    orbiting_ = false;
    turn_ = 0.0;
}

void CameraControl::turnOrbit(double seconds) {
    clockSeconds_ = seconds;
    if (orbiting_) {
        turn_ = orbitRate_ * (seconds - orbitStart_);
        updateCamera();
    }
}

void CameraControl::followFlyer() {
    if (doc_->flyerCount() == 0) {
        return;
    }
    endOrbit();
    leaveLandscape();
    camera_->beginTransition();
    cameraMode_ = CameraMode::Boid;
    panel_->showCameraTarget("Camera On: Boid " + std::to_string(followedFlyer_ + 1));
    updateCamera();
}

void CameraControl::followPredator() {
    const int count = doc_->hunt().predatorCount();
    if (count == 0) {
        return;
    }
    followedPredator_ = cameraMode_ == CameraMode::Predator ? (followedPredator_ + 1) % count : 0;
    endOrbit();
    leaveLandscape();
    camera_->beginTransition();
    cameraMode_ = CameraMode::Predator;
    panel_->showCameraTarget("Camera On: Predator " + std::to_string(followedPredator_ + 1));
    updateCamera();
    panel_->focusMainFrame();
}

void CameraControl::afterPredatorRemoved() {
    if (cameraMode_ == CameraMode::Predator && followedPredator_ >= doc_->hunt().predatorCount()) {
        viewLandscape();
    }
}

void CameraControl::afterFlyerRemoved(int index) {
    if (followedFlyer_ == index) {
        if (cameraMode_ == CameraMode::Boid) {
            viewLandscape();
        }
    } else if (followedFlyer_ > index) {
        --followedFlyer_;
        if (cameraMode_ == CameraMode::Boid) {
            panel_->showCameraTarget("Camera On: Boid " + std::to_string(followedFlyer_ + 1));
            updateCamera();
        }
    }
}

void CameraControl::leaveLandscape() {
    if (cameraMode_ == CameraMode::Landscape) {
        // Keeps the elevation angle while its meaning changes from e / 2 to e - 90.
        const int e = panel_->position(CameraSlider::Elevation);
        panel_->setPosition(CameraSlider::Elevation, 180 - (180 - e) / 2);
    }
}

const Point3* CameraControl::followedPosition() const {
    if (cameraMode_ == CameraMode::Boid && followedFlyer_ >= 0 &&
        followedFlyer_ < doc_->flyerCount()) {
        return &doc_->flyer(followedFlyer_).position();
    }
    if (cameraMode_ == CameraMode::Predator && followedPredator_ >= 0 &&
        followedPredator_ < doc_->hunt().predatorCount()) {
        return &doc_->hunt().predator(followedPredator_).position;
    }
    return nullptr;
}

void CameraControl::viewLandscape() {
    endOrbit();
    if (camera_->isFollowing()) {
        // The flock may already have removed the followed flyer, or the hunt the followed predator
        // (each shrinks first and tells the camera after): then the glide starts from the last
        // eye shown, not from what was followed.
        if (camera_->followed() == followedPosition()) {
            camera_->beginTransition();
        } else {
            camera_->beginTransitionFromLastView();
        }
        camera_->follow(nullptr);
        const int e = panel_->position(CameraSlider::Elevation);
        panel_->setPosition(CameraSlider::Elevation, 180 - (180 - e) * 2);
    }
    panel_->showCameraTarget("Camera On: Landscape");
    cameraMode_ = CameraMode::Landscape;
    updateCamera();
}

void CameraControl::changeView() {
    if (cameraMode_ == CameraMode::Landscape) {
        followFlyer();
    } else {
        viewLandscape();
    }
    panel_->focusMainFrame();
}

void CameraControl::previousFlyer() {
    --followedFlyer_;
    followFlyer();
    panel_->focusMainFrame();
}

void CameraControl::nextFlyer() {
    ++followedFlyer_;
    followFlyer();
    panel_->focusMainFrame();
}

void CameraControl::preset(int rotation, int elevation) {
    endOrbit();
    if (rotation != kKeep) {
        panel_->setPosition(CameraSlider::Rotation, rotation);
    }
    if (elevation != kKeep) {
        panel_->setPosition(CameraSlider::Elevation, elevation);
    }
    updateCamera();
    panel_->focusMainFrame();
}

void CameraControl::centreRotation() {
    preset(180, kKeep);
}
void CameraControl::viewFromAbove() {
    preset(kKeep, 180);
}
// Level with a followed flyer; level with the ground (elevation 0) over the landscape.
void CameraControl::viewNorth() {
    preset(180, camera_->isFollowing() ? 90 : 0);
}
void CameraControl::viewEast() {
    preset(270, camera_->isFollowing() ? 90 : 0);
}
void CameraControl::viewSouth() {
    preset(0, camera_->isFollowing() ? 90 : 0);
}
void CameraControl::viewWest() {
    preset(90, camera_->isFollowing() ? 90 : 0);
}

void CameraControl::stepDistance(int delta) {
    endOrbit();
    panel_->setPosition(CameraSlider::Distance, panel_->position(CameraSlider::Distance) + delta);
    onSliderMoved(CameraSlider::Distance);
}

void CameraControl::stepElevation(int delta) {
    endOrbit();
    panel_->setPosition(CameraSlider::Elevation, panel_->position(CameraSlider::Elevation) + delta);
    onSliderMoved(CameraSlider::Elevation);
}

void CameraControl::stepRotation(int delta) {
    endOrbit();  // the step turns on from where the orbit stands
    const int minimum = panel_->minimum(CameraSlider::Rotation);
    const int maximum = panel_->maximum(CameraSlider::Rotation);
    int p = panel_->position(CameraSlider::Rotation) + delta;
    // Wraps by the range's span (359 for 0..359), as the panel always has.
    if (p < minimum) {
        p += maximum - minimum;
    }
    if (p > maximum) {
        p -= maximum - minimum;
    }
    panel_->setPosition(CameraSlider::Rotation, p);
    onSliderMoved(CameraSlider::Rotation);
}

void CameraControl::onSliderMoved(CameraSlider moved) {
    if (moved == CameraSlider::Rotation) {
        turn_ = 0.0;  // the view turns to where the slider was put, not on past it
    }
    endOrbit();
    updateCamera();
    panel_->focusMainFrame();
}

}  // namespace volarium
