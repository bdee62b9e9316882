#pragma once

#include <string>

#include "camera/slider_panel.h"

namespace volarium::test {

/// The panel without widgets, recording what the camera shows on it and each hand-back of the
/// focus.
class FakePanel final : public SliderPanel {
public:
    int distance = 0, elevation = 0, rotation = 0;
    std::string target;
    int focusCount = 0;

    void showCameraSettings(int d, int e, int r) override {
        distance = d;
        elevation = e;
        rotation = r;
    }
    void showCameraTarget(const std::string& text) override { target = text; }
    void focusMainFrame() override { ++focusCount; }
};

}  // namespace volarium::test
