// A run without a window draws what the window draws: the same seeded frame, seen by the same
// camera at the same size, in the window's 3-D view (Qt's context under Xvfb) and by a headless
// run's pictures (EGL with no display), pixel for pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "camera/camera_control.h"
#include "camera/camera_start.h"
#include "cli/command_line.h"
#include "files/pending_files.h"
#include "headless/run_pictures.h"
#include "offscreen/offscreen_pictures.h"
#include "sim/windowless_flight.h"
#include "ui/control_panel.h"
#include "ui/view_gl.h"
#include "ui/view_settings.h"

namespace volarium {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

/// The window's view, drawn without being shown: Qt sizes its projection on a resize event,
/// which a hidden view never gets, so it is sized as the first resize would.
class GrabbedView : public ViewGL {
public:
    using ViewGL::ViewGL;

protected:
    void initializeGL() override {
        ViewGL::initializeGL();
        resizeGL(width(), height());
    }
};

/// The last of the options' frames as the window's view draws it, flown as a headless run flies.
QImage windowPicture(RunOptions o) {
    WindowlessFlight flight;
    applySceneOptions(o, flight.doc);
    flight.doc.setUpScene();
    EXPECT_TRUE(applyOptionsAfterSetUp(o, flight.doc, ExtraRecords::GrowTheFlock).ok);
    ViewSettings settings;
    settings.meshType = o.meshType;
    settings.drawMode = o.drawMode;
    if (o.numbers) {
        settings.numbering = *o.numbers ? NumberingMode::Full : NumberingMode::None;
    }
    GrabbedView view(flight.doc, settings, flight.ticks);
    ControlPanel panel(flight.doc, [] {});
    CameraControl control(view.camera(), flight.doc, panel);
    view.resize(kWidth, kHeight);
    startCamera(o.camera, control, view.camera());
    for (long long frame = 1; frame < o.frames; ++frame) {
        flight.frame(o.dt);
    }
    // The last frame's idle pass advances and paints the view, as the window's does.
    QImage picture;
    flight.ticks.advanceSeconds(o.dt);
    control.turnOrbit(flight.simulatedSeconds());
    flight.doc.idlePass(
        [&] {
            view.advanceFrame();
            picture = view.grabFramebuffer();
        },
        FrameRateUpkeep::None);
    return picture.convertToFormat(QImage::Format_RGB32);
}

/// The same frame drawn by a headless run's pictures, as its still is drawn and written: given
/// that frame's record, as the window draws it, rather than the flock the frame leaves.
QImage headlessPicture(RunOptions o) {
    WindowlessFlight flight;
    applySceneOptions(o, flight.doc);
    flight.doc.setUpScene();
    EXPECT_TRUE(applyOptionsAfterSetUp(o, flight.doc, ExtraRecords::GrowTheFlock).ok);
    const std::unique_ptr<RunPictures> pictures = makeOffscreenPictures(o);
    const FileResult ready = pictures->prepare(flight);
    EXPECT_TRUE(ready.ok) << ready.error;
    for (long long frame = 1; frame < o.frames; ++frame) {
        flight.frame(o.dt);
    }
    FrameRecord record;
    flight.frame(o.dt, record, [&] { pictures->placeCamera(); });
    pictures->drawStill(record);
    PendingFiles files;
    const FileResult written = pictures->finish(files);
    EXPECT_TRUE(written.ok) << written.error;
    EXPECT_TRUE(files.putInPlace().ok);
    return QImage(QString::fromStdString(o.screenshotPath)).convertToFormat(QImage::Format_RGB32);
}

struct Difference {
    int pixels = 0;   ///< pixels that differ in any channel
    int largest = 0;  ///< the largest difference of a channel
};

Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.pixels += most > 0;
            d.largest = std::max(d.largest, most);
        }
    }
    return d;
}

// Mesa draws both with llvmpipe from the same GL calls in the same order, each into a framebuffer
// object of the same format, so the pictures are the same to the bit: no tolerance is needed, and
// any difference is a difference in drawing. (Drawn into an EGL pbuffer instead, 0.2-1.6% of the
// pixels differed by one level of 255 and one edge pixel by 63: the reason the headless view
// draws into a framebuffer object.)
TEST(HeadlessPicture, IsTheWindowsPicture) {
    const fs::path dir = fs::temp_directory_path() / ("volarium-match-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::vector<std::vector<std::string>> cases = {
        {"--camera", "landscape"},
        {"--camera", "follow:3", "--camera-distance", "371", "--camera-elevation", "20"},
        {"--camera", "orbit:40", "--camera-distance", "1640", "--camera-elevation", "30", "--mesh",
         "animated-bird"},
        {"--draw-mode", "wireframe", "--numbers", "on", "--v-formation-lines", "on",
         "--land-avoidance-lines", "on", "--camera-elevation", "45"},
        {"--predators", "2", "--camera", "follow:1", "--mesh", "tetrahedron", "--camera-distance",
         "671"},
    };
    int index = 0;
    for (const std::vector<std::string>& extra : cases) {
        const std::string shot = (dir / ("shot" + std::to_string(index++) + ".png")).string();
        std::vector<std::string> args = {
            "--headless",   "--seed",      "11",
            "--flyers",     "40",          "--frames",
            "90",           "--view-size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
            "--screenshot", shot};
        args.insert(args.end(), extra.begin(), extra.end());
        const ParsedCommandLine line = parseCommandLine(args);
        ASSERT_EQ(line.error, "");
        const QImage headless = headlessPicture(line.options);
        const QImage window = windowPicture(line.options);
        ASSERT_EQ(headless.size(), QSize(kWidth, kHeight));
        ASSERT_EQ(window.size(), headless.size()) << "the window drew nothing";
        const Difference d = compare(window, headless);
        EXPECT_EQ(d.pixels, 0) << extra.front() << " " << extra.at(1) << ": " << d.pixels
                               << " pixels differ, by " << d.largest << " at most";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace volarium
