// The keypad's camera keys and the main row's digits, pressed through the X server as a user
// presses them.

#include <X11/keysym.h>

#include <QDialog>
#include <QMenuBar>
#include <QTimer>

#include "camera/camera_control.h"
#include "land/landscape.h"
#include "main_win_fixture.h"
#include "x_keys.h"

namespace volarium {
namespace {

using test::MainWinTest;
using test::NumLock;
using test::pressXKey;

/// Closes every dialog that opens while it lives and keeps their captions, so that a key that
/// wrongly opens one is seen rather than blocking the test.
class DialogCatcher {
public:
    DialogCatcher() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                captions_ << dialog->windowTitle();
                dialog->reject();
            }
        });
        timer_.start();
    }
    /// The captions of the dialogs closed so far, joined by commas.
    std::string captions() const { return captions_.join(QStringLiteral(", ")).toStdString(); }

private:
    QTimer timer_;
    QStringList captions_;
};

/// What the camera, the landscape and the flyers' colour show.
struct Scene {
    CameraMode mode;
    int rotation;
    int elevation;
    int distance;
    TerrainStyle style;
    int colourChoice;
};

bool operator==(const Scene& a, const Scene& b) {
    return a.mode == b.mode && a.rotation == b.rotation && a.elevation == b.elevation &&
           a.distance == b.distance && a.style == b.style && a.colourChoice == b.colourChoice;
}

std::ostream& operator<<(std::ostream& out, const Scene& s) {
    return out << (s.mode == CameraMode::Boid ? "boid" : "landscape") << " camera, rotation "
               << s.rotation << ", elevation " << s.elevation << ", distance " << s.distance
               << ", style " << static_cast<int>(s.style) << ", colour " << s.colourChoice;
}

/// Where every key starts from: the landscape camera turned to 200 and raised to 100, the
/// Coastline, pink flyers.
constexpr Scene kStart{CameraMode::Landscape, 200, 100, 1000, TerrainStyle::Coastline, 2};

class KeypadKeysTest : public MainWinTest {
protected:
    void setStart(bool onBoid) {
        CameraControl& camera = window->cameraControl();
        if (camera.cameraMode() == CameraMode::Boid) {
            camera.viewLandscape();
        }
        window->panel().setPosition(CameraSlider::Rotation, kStart.rotation);
        window->panel().setPosition(CameraSlider::Elevation, kStart.elevation);
        window->panel().setPosition(CameraSlider::Distance, kStart.distance);
        camera.updateCamera();
        doc.landscape()->selectStyle(kStart.style);
        window->viewSettings().flyerColour = static_cast<FlyerColourChoice>(kStart.colourChoice);
        window->viewSettings().flyerRgb = kNamedFlyerColours[kStart.colourChoice];
        if (onBoid) {
            camera.followFlyer();
        }
    }

    Scene scene() const {
        const ControlPanel& panel = window->panel();
        return {window->cameraControl().cameraMode(),
                panel.position(CameraSlider::Rotation),
                panel.position(CameraSlider::Elevation),
                panel.position(CameraSlider::Distance),
                doc.landscape()->style(),
                static_cast<int>(window->viewSettings().flyerColour)};
    }
};

struct KeyCase {
    const char* what;
    unsigned long keysym;  ///< the key's unshifted symbol
    bool numLock;
    bool startOnBoid;
    Scene after;
};

/// From kStart.
const KeyCase kKeyCases[] = {
    {"keypad 8 looks north",
     XK_KP_8,
     true,
     false,
     {CameraMode::Landscape, 180, 0, 1000, TerrainStyle::Coastline, 2}},
    {"keypad 6 looks east",
     XK_KP_6,
     true,
     false,
     {CameraMode::Landscape, 270, 0, 1000, TerrainStyle::Coastline, 2}},
    {"keypad 2 looks south",
     XK_KP_2,
     true,
     false,
     {CameraMode::Landscape, 0, 0, 1000, TerrainStyle::Coastline, 2}},
    {"keypad 4 looks west",
     XK_KP_4,
     true,
     false,
     {CameraMode::Landscape, 90, 0, 1000, TerrainStyle::Coastline, 2}},
    {"keypad 5 looks from above",
     XK_KP_5,
     true,
     false,
     {CameraMode::Landscape, 200, 180, 1000, TerrainStyle::Coastline, 2}},
    // On a boid the elevation slider keeps the angle: 180 - (180 - 100) / 2.
    {"keypad * goes to a boid",
     XK_KP_Multiply,
     true,
     false,
     {CameraMode::Boid, 200, 140, 1000, TerrainStyle::Coastline, 2}},
    {"keypad / goes back to the landscape",
     XK_KP_Divide,
     true,
     true,
     {CameraMode::Landscape, 200, 100, 1000, TerrainStyle::Coastline, 2}},
    {"keypad 1 is no White", XK_KP_1, true, false, kStart},
    {"keypad 7 is no Chequered", XK_KP_7, true, false, kStart},
    {"the main row's 6 is Green",
     XK_6,
     true,
     false,
     {CameraMode::Landscape, 200, 100, 1000, TerrainStyle::Green, 2}},
    {"the main row's 2 is Yellow",
     XK_2,
     true,
     false,
     {CameraMode::Landscape, 200, 100, 1000, TerrainStyle::Coastline, 1}},
    {"the main row's 7 is Chequered",
     XK_7,
     false,
     false,
     {CameraMode::Landscape, 200, 100, 1000, TerrainStyle::Chequered, 2}},
    // Without Num Lock the keypad's digits are its arrows, and do what the arrows do.
    {"keypad 8 without Num Lock is Up",
     XK_KP_8,
     false,
     false,
     {CameraMode::Landscape, 200, 100, 975, TerrainStyle::Coastline, 2}},
    {"keypad 6 without Num Lock is Right",
     XK_KP_6,
     false,
     false,
     {CameraMode::Landscape, 204, 100, 1000, TerrainStyle::Coastline, 2}},
};

TEST_F(KeypadKeysTest, KeypadKeysMoveTheCameraAndDigitsKeepTheirCommands) {
    const DialogCatcher dialogs;
    for (const bool fullScreen : {false, true}) {
        if (fullScreen) {
            window->enterFullScreen();
            ASSERT_FALSE(window->QMainWindow::menuBar()->isVisible());
        }
        for (const KeyCase& c : kKeyCases) {
            setStart(c.startOnBoid);
            {
                const NumLock numLock(c.numLock);
                pressXKey(*window, c.keysym);
            }
            EXPECT_EQ(scene(), c.after) << c.what << (fullScreen ? " in full screen" : "");
        }
    }
    window->leaveFullScreen();
    EXPECT_EQ(dialogs.captions(), "") << "keypad 4 is not the main row's 4";
}

TEST_F(KeypadKeysTest, KeypadFourOpensNoDialog) {
    const DialogCatcher dialogs;
    const NumLock numLock(true);
    pressXKey(*window, XK_KP_4);
    EXPECT_EQ(dialogs.captions(), "");
    pressXKey(*window, XK_4);  // the main row's 4: Custom flyer colour
    EXPECT_EQ(dialogs.captions(), "Flyer Colour Selection");
}

}  // namespace
}  // namespace volarium
