#pragma once

#include <optional>

namespace volarium {

class Camera;
class CameraControl;
enum class CameraMode : int;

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
    std::optional<int> distance;         ///< the distance as the panel shows it, in the mode
    std::optional<int> elevation;        ///< the elevation as the panel shows it, in the mode
};

/// The camera's mode at the start: riding with a flyer, or over the landscape.
CameraMode cameraModeAtStart(const CameraStart& start);

/// Puts the camera where `start` says, without a glide: the mode first, then the sliders where
/// the panel shows the distance and elevation given in that mode (or as near as they go), then
/// the orbit, which starts at 0 on its clock (CameraControl::turnOrbit).
void startCamera(const CameraStart& start, CameraControl& control, Camera& camera);

}  // namespace volarium
