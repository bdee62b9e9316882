#pragma once

#include <algorithm>
#include <map>
#include <string>

#include "camera/camera_panel.h"

namespace volarium::test {

/// The panel's sliders as trackbars: whole positions kept within their ranges, starting where
/// the panel starts them.
class FakePanel final : public CameraPanel {
public:
    struct Trackbar {
        int minimum, maximum, position;
    };
    static Trackbar trackbarOf(CameraSlider s) {
        const SliderRange r = sliderRange(s);
        return {r.minimum, r.maximum, r.start};
    }
    std::map<CameraSlider, Trackbar> sliders = {
        {CameraSlider::MeshSize, trackbarOf(CameraSlider::MeshSize)},
        {CameraSlider::Distance, trackbarOf(CameraSlider::Distance)},
        {CameraSlider::Elevation, trackbarOf(CameraSlider::Elevation)},
        {CameraSlider::Rotation, trackbarOf(CameraSlider::Rotation)}};
    int distance = 0, elevation = 0, rotation = 0;
    std::string target;
    int focusCount = 0;

    int position(CameraSlider s) const override { return sliders.at(s).position; }
    void setPosition(CameraSlider s, int p) override {
        Trackbar& t = sliders.at(s);
        t.position = std::clamp(p, t.minimum, t.maximum);
    }
    int minimum(CameraSlider s) const override { return sliders.at(s).minimum; }
    int maximum(CameraSlider s) const override { return sliders.at(s).maximum; }
    void showCameraSettings(int d, int e, int r) override {
        distance = d;
        elevation = e;
        rotation = r;
    }
    void showCameraTarget(const std::string& text) override { target = text; }
    void focusMainFrame() override { ++focusCount; }
};

}  // namespace volarium::test
