#pragma once

#include <string>

namespace volarium {

/// The control panel's sliders that the camera reads and moves.
enum class CameraSlider { MeshSize, Distance, Elevation, Rotation };

/// The distance slider runs from 0 to this, where the camera stands farthest away.
inline constexpr int kDistanceSliderTop = 1000;

/// A camera slider's range, and where the control panel starts it.
struct SliderRange {
    int minimum, maximum, start;
};
/// The same for the window's control panel and for a panel with no window.
constexpr SliderRange sliderRange(CameraSlider slider) {
    switch (slider) {
        case CameraSlider::MeshSize:
            return {15, 250, 70};
        case CameraSlider::Distance:
            return {0, kDistanceSliderTop, kDistanceSliderTop};
        case CameraSlider::Elevation:
            return {0, 180, 180};
        case CameraSlider::Rotation:
            return {0, 359, 180};
    }
    return {0, 0, 0};
}

/// What the camera operations ask of the control panel. The sliders are the storage of the
/// camera's settings: positions are whole numbers that the slider keeps within its range.
class CameraPanel {
public:
    virtual ~CameraPanel() = default;
    virtual int position(CameraSlider slider) const = 0;
    /// Moves a slider; the slider keeps the value within its range.
    virtual void setPosition(CameraSlider slider, int position) = 0;
    virtual int minimum(CameraSlider slider) const = 0;
    virtual int maximum(CameraSlider slider) const = 0;

    /// "Camera Distance: %d", "Camera Elevation: %d", "Camera Rotation: %d".
    virtual void showCameraSettings(int distance, int elevation, int rotation) = 0;
    /// "Camera On: Landscape" or "Camera On: Boid n".
    virtual void showCameraTarget(const std::string& text) = 0;
    /// Gives the keyboard focus back to the main frame, so the accelerator keys keep working.
    virtual void focusMainFrame() = 0;
};

}  // namespace volarium
