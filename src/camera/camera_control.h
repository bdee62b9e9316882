#pragma once

#include "camera/camera.h"
#include "camera/camera_panel.h"

namespace volarium {

class Simulation;

/// Which camera the view uses: orbiting the world's centre, riding with a flyer, or riding with
/// a predator.
enum class CameraMode : int { Landscape = 0, Boid = 1, Predator = 2 };

/// How far the camera stands from what it looks at, in world units, with the distance slider at
/// `position`, in `mode`, over flyers of `meshSize`: the panel shows its whole part.
double cameraDistance(CameraMode mode, int position, int meshSize);
/// The elevation the panel shows, in degrees, with the elevation slider at `position` in `mode`.
int cameraElevation(CameraMode mode, int position);

/// The lowest and the highest value a camera read-out can show.
struct ReadOutRange {
    int lowest, highest;
};
/// The distances the panel can show in `mode` over flyers of `meshSize`.
ReadOutRange distanceReadOuts(CameraMode mode, int meshSize);
/// The elevations the panel can show in `mode`.
ReadOutRange elevationReadOuts(CameraMode mode);

/// The camera operations of the control panel: every command moves the panel's sliders and then
/// places the camera from all of them. Distance, elevation and rotation live in the sliders; the
/// mode, the followed flyer and an orbit live here. Any camera command ends an orbit.
class CameraControl {
public:
    /// How fast the Orbit command turns the view until a run asks for another rate.
    static constexpr double kOrbitDegreesPerSecond = 10.0;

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

    /// Moves the distance slider to where the panel shows `distance` in the mode as it is now,
    /// or as near it as the slider goes; the camera is placed at the next updateCamera.
    void setShownDistance(int distance);
    /// The same for the elevation slider.
    void setShownElevation(int elevation);

    /// Turns the view about what it looks at, `degreesPerSecond` on the clock turnOrbit is given
    /// (positive turns as the rotation slider rises), from that clock's last reading (0 before
    /// any). The rotation read-out shows the angle as it turns.
    void startOrbit(double degreesPerSecond);
    /// Ends an orbit where it stands: the rotation slider takes its turn, to the whole degree.
    void stopOrbit();
    bool orbiting() const { return orbiting_; }
    /// The rate of the last orbit started (kOrbitDegreesPerSecond before any).
    double orbitRate() const { return orbitRate_; }
    /// Places an orbiting view where it stands `seconds` into its clock (the wall's in the window,
    /// simulated time without one); without an orbit, only notes the reading.
    void turnOrbit(double seconds);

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
    /// What a user's move of camera slider `moved` does: an orbit ends (the rotation where the
    /// user left its slider), the camera is placed and the keys go back to the main frame.
    void onSliderMoved(CameraSlider moved);

private:
    /// Ends an orbit, if one turns, giving its turn to the rotation slider; places nothing.
    void endOrbit();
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
    bool orbiting_ = false;
    double orbitRate_ = kOrbitDegreesPerSecond;
    double orbitStart_ = 0.0;    ///< the orbit clock's reading when the orbit started
    double clockSeconds_ = 0.0;  ///< the orbit clock's last reading
    double turn_ = 0.0;          ///< degrees the orbit has turned beyond the rotation slider
};

}  // namespace volarium
