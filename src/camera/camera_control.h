#pragma once

#include "camera/camera.h"
#include "camera/camera_panel.h"

namespace volarium {

class Simulation;

/// Which camera the view uses: orbiting the world's centre, riding with a flyer, or riding with
/// a predator.
enum class CameraMode : int { Landscape = 0, Boid = 1, Predator = 2 };

/// The camera operations of the control panel: every command moves the panel's sliders and then
/// places the camera from all of them. Distance, elevation and rotation live in the sliders; the
/// mode and the followed flyer live here.
class CameraControl {
public:
    /// All three must outlive the control.
    CameraControl(Camera& camera, Simulation& doc, CameraPanel& panel);

    CameraMode cameraMode() const { return cameraMode_; }
    /// Index of the flyer the boid camera follows.
    int followedFlyer() const { return followedFlyer_; }
    void setFollowedFlyer(int index) { followedFlyer_ = index; }
    /// Index of the predator the predator camera follows.
    int followedPredator() const { return followedPredator_; }
    const Camera& camera() const { return *camera_; }

    /// Places the camera from the sliders (and the followed flyer) and refreshes the read-outs.
    void updateCamera();
    /// Degrees the view turns about the centre beyond the rotation slider's, for an orbit: the
    /// slider keeps whole degrees, an orbit turns smoothly. 0 until set; takes effect in the
    /// next updateCamera.
    void setTurn(double degrees) { turn_ = degrees; }
    /// Switches to, or stays with, the boid camera on the followed flyer, gliding there.
    void followFlyer();
    /// Back to the landscape camera, gliding there.
    void viewLandscape();
    void changeView();
    void previousFlyer();
    void nextFlyer();
    /// Rides with the first predator, or with the next one (round to the first) while riding with
    /// one, gliding there; nothing without predators.
    void followPredator();
    /// After a predator was taken away: the camera leaves it, if it followed that one.
    void afterPredatorRemoved();
    /// After flyer `index` left the flock, the later ones each one index down: the camera leaves
    /// it if it rode with it, and otherwise keeps riding with the flyer it rode with.
    void afterFlyerRemoved(int index);

    // Presets.
    void centreRotation();
    void viewFromAbove();
    void viewNorth();
    void viewEast();
    void viewSouth();
    void viewWest();

    // Steps: the slider moves (rotation wraps round), then as if the user had moved it.
    void stepDistance(int delta);
    void stepElevation(int delta);
    void stepRotation(int delta);
    /// What a camera slider's move does: place the camera, keys back to the main frame.
    void onSliderMoved();

private:
    void preset(int rotation, int elevation);
    /// Keeps the elevation angle while its meaning changes from the landscape's to a rider's.
    void leaveLandscape();
    /// The position the mode follows, while its flyer or predator is there; none otherwise.
    const Point3* followedPosition() const;

    Camera* camera_;
    Simulation* doc_;
    CameraPanel* panel_;
    CameraMode cameraMode_ = CameraMode::Landscape;
    int followedFlyer_ = 0;
    int followedPredator_ = 0;
    double turn_ = 0.0;
};

}  // namespace volarium
