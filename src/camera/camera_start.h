#pragma once

#include <optional>

namespace volarium {

class Camera;
class CameraControl;
class CameraPanel;

/// What the camera looks at from the start of a run.
enum class CameraStartMode {
    Landscape,  ///< the landscape view
    Follow,     ///< riding with one flyer, as To Boid does
    Orbit,      ///< the landscape view, turning about the centre at a steady rate
};

/// Where a run's camera starts (--camera, --camera-distance, --camera-elevation): the same in
/// the window and in a run without one.
struct CameraStart {
    CameraStartMode mode = CameraStartMode::Landscape;
    int followed = 0;                    ///< index of the flyer followed (--camera counts from 1)
    double orbitDegreesPerSecond = 0.0;  ///< the orbit's turn; positive turns as the slider rises
    std::optional<int> distance;         ///< the distance slider's position, 0..1000
    std::optional<int> elevation;        ///< the elevation slider's position, 0..180, in the mode
};

/// Puts the camera where `start` says, without a glide: the mode first, then the sliders, so an
/// elevation given is the one the panel shows in that mode.
void startCamera(const CameraStart& start, CameraControl& control, CameraPanel& panel,
                 Camera& camera);

/// An orbit's place `seconds` after its start; nothing for another mode.
void turnOrbit(const CameraStart& start, CameraControl& control, double seconds);

}  // namespace volarium
