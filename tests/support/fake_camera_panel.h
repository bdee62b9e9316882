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
    std::map<CameraSlider, Trackbar> sliders = {{CameraSlider::MeshSize, {15, 250, 70}},
                                                {CameraSlider::Distance, {0, 1000, 1000}},
                                                {CameraSlider::Elevation, {0, 180, 180}},
                                                {CameraSlider::Rotation, {0, 359, 180}}};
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
