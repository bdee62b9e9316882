#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "camera/camera_panel.h"

class QLabel;
class QPushButton;
class QSlider;

namespace volarium {

class CameraControl;
class Simulation;

/// The control panel: the sliders that hold the flock size, the flyers' size and the camera's
/// distance, elevation and rotation, the camera buttons, and the read-outs.
class ControlPanel : public QWidget, public CameraPanel {
public:
    ControlPanel(Simulation& doc, std::function<void()> focusMainFrame, QWidget* parent = nullptr);

    /// The camera operations the buttons and sliders run; set once the view exists.
    void setCameraControl(CameraControl* control) { cameraControl_ = control; }

    // CameraPanel
    int position(CameraSlider slider) const override;
    void setPosition(CameraSlider slider, int position) override;
    int minimum(CameraSlider slider) const override;
    int maximum(CameraSlider slider) const override;
    void showCameraSettings(int distance, int elevation, int rotation) override;
    void showCameraTarget(const std::string& text) override;
    void focusMainFrame() override { focusMainFrame_(); }

    int meshSize() const;
    /// + / - Flyer Size: moves the size slider by `delta` and handles it as a user's move.
    void stepMeshSize(int delta);
    /// The flock's size: on the read-out, and on the count slider unless the user holds it
    /// (it shows the size again when let go). Moving the slider by code sets no target.
    void showFlyerCount(int count);
    /// Puts the count slider at `count` unless the user holds it; sets no target.
    void setCountSlider(int count);
    /// The count slider reaches `limit`, the largest flock the window flies; sets no target.
    void setCountLimit(int limit);
    void showFrameRate(int framesPerSecond);
    void showSimulationTime();
    /// The "Predators", "Catches" and "Wind" read-outs, from the hunt as it is now, and the key
    /// to the predators' colours once the hunt is on.
    void showHunt();
    void showRunState();
    /// Start/Stop, from the button or the menu: pauses or resumes the simulation, shows the new
    /// state on the button and gives the keys back to the main frame.
    void startStop();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Puts every control at its place in the panel's rows.
    void placeControls();
    QSlider* slider(CameraSlider s) const;
    /// A slider named `name` (tests find it by that name).
    QSlider* makeSlider(const QString& name, int minimum, int maximum, int position);
    void onSliderMoved(QSlider* moved);

    Simulation* doc_;
    std::function<void()> focusMainFrame_;
    CameraControl* cameraControl_ = nullptr;
    bool settingByCode_ = false;
    /// What the hunt read-outs show, so a frame that changed neither sets no text.
    int shownPredators_ = 0;
    int shownCatches_ = 0;
    std::string shownWind_;
    QLabel *countText_, *meshText_, *distanceText_, *elevationText_, *rotationText_;
    QLabel *cameraStatus_, *frameRateText_, *timeText_, *predatorsText_, *catchesText_;
    QLabel* windText_;
    QSlider *countSlider_, *meshSlider_, *distanceSlider_, *elevationSlider_, *rotationSlider_;
    QPushButton *centre_, *changeView_, *previous_, *next_, *startStop_;
};

}  // namespace volarium
