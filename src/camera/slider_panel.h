#pragma once

#include <algorithm>
#include <map>
#include <string>

#include "camera/camera_panel.h"

namespace volarium {

/// The camera panel's sliders without a panel on screen, for a camera with no window: whole
/// positions held within the ranges the control panel gives them, starting where it starts them.
/// Nothing is shown and nobody has the focus.
class SliderPanel : public CameraPanel {
public:
    int position(CameraSlider s) const override { return sliders_.at(s).position; }
    void setPosition(CameraSlider s, int p) override {
        Trackbar& t = sliders_.at(s);
        t.position = std::clamp(p, t.minimum, t.maximum);
    }
    int minimum(CameraSlider s) const override { return sliders_.at(s).minimum; }
    int maximum(CameraSlider s) const override { return sliders_.at(s).maximum; }
    void showCameraSettings(int, int, int) override {}
    void showCameraTarget(const std::string&) override {}
    void focusMainFrame() override {}

private:
    struct Trackbar {
        int minimum, maximum, position;
    };
    static Trackbar trackbarOf(CameraSlider s) {
        const SliderRange r = sliderRange(s);
        return {r.minimum, r.maximum, r.start};
    }
    std::map<CameraSlider, Trackbar> sliders_ = {
        {CameraSlider::MeshSize, trackbarOf(CameraSlider::MeshSize)},
        {CameraSlider::Distance, trackbarOf(CameraSlider::Distance)},
        {CameraSlider::Elevation, trackbarOf(CameraSlider::Elevation)},
        {CameraSlider::Rotation, trackbarOf(CameraSlider::Rotation)}};
};

}  // namespace volarium
