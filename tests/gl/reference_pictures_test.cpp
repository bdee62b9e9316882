// The 3-D view's look, held against reference pictures drawn by the drawing path of their day:
// each flyer shape in each drawing mode, the landscape's styles, shadings, overlays and sea, the
// numbers, the flock's lines, the hunt and the camera's kinds of view, each a small seeded scene
// flown a few frames and drawn through the view without a window. A drawing path that keeps the
// look keeps nearly every pixel within a few levels of its reference.
//
// The scenes reach the view only through OffscreenView, the document and the camera's control,
// so that they stay the same whatever draws behind the view.
//
// To record the references again (after a change meant to change the look), from the source tree:
//   VOLARIUM_RECORD_REFERENCES=$PWD/tests/data/reference_pictures
//   build/dev/tests/gl/volarium_gl_tests --gtest_filter='Scenes/ReferencePicture.*'
// (one command line, the variable set for the test program; ctest -R ReferencePicture passes it
// on as well). With the variable set, each case writes its picture there and compares nothing.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "camera/camera_control.h"
#include "camera/camera_start.h"
#include "files/pending_files.h"
#include "land/landscape.h"
#include "offscreen/offscreen_view.h"
#include "offscreen/png_picture.h"
#include "sim/windowless_flight.h"
#include "support/picture_closeness.h"

namespace volarium {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr std::uint32_t kSeed = 11;
constexpr int kFlyers = 30;
constexpr double kDt = 1.0 / 30.0;
/// Frames flown before the picture: enough for the flock to have turned and spread.
constexpr int kFrames = 45;

/// A scene being set up: the flight and the view that draws it.
struct Shot {
    WindowlessFlight& flight;
    OffscreenView& view;

    Simulation& doc() { return flight.doc; }
    CameraControl& control() { return view.cameraControl(); }
    Landscape& land() { return *flight.doc.landscape(); }
};

using Step = std::function<void(Shot&)>;

struct Scene {
    std::string name;  ///< the reference's file name without ".png"
    Step arrange;      ///< after the document is set up, before the first frame
    int frames = kFrames;
    Step late = nullptr;  ///< after `frames`, before `lateFrames` more
    int lateFrames = 0;
    Step check = nullptr;  ///< that the scene shows what it is named for
};

// Cameras.

/// The camera placed at once, as a run starts it.
void place(Shot& s, const CameraStart& start) {
    startCamera(start, s.control(), s.view.camera());
}

/// The landscape from the side and above, near enough for its relief.
void overTheLand(Shot& s, int distance = 2600, int elevation = 30) {
    place(s, {.distance = distance, .elevation = elevation});
}

/// Riding close with flyer `index`, near enough for its shape.
void closeOn(Shot& s, int index, int distance = 100, int elevation = -15) {
    place(s, {.mode = CameraStartMode::Follow,
              .followed = index,
              .distance = distance,
              .elevation = elevation});
}

/// The flock drawn together over the world's middle, a quarter as far from it across as it was
/// put, so that a close view of the middle holds many flyers, their numbers and their lines.
void gather(Shot& s) {
    for (int i = 0; i < s.doc().flyerCount(); ++i) {
        const Point3 p = s.doc().flyer(i).position();
        s.doc().flyer(i).setPosition(0.25f * p.x, p.y, 0.25f * p.z);
    }
}

/// The gathered flock from near above the middle.
void overTheFlock(Shot& s, int distance = 800, int elevation = 40) {
    gather(s);
    place(s, {.distance = distance, .elevation = elevation});
}

/// Frames a gathered flock is flown: it has not yet flown out of a close view.
constexpr int kGatheredFrames = 20;

// The flyers.

struct Shape {
    const char* name;
    MeshType type;
};
constexpr Shape kShapes[] = {{"tetrahedron", MeshType::Tetrahedron},
                             {"small-bird", MeshType::SmallBird},
                             {"animated-bird", MeshType::AnimatedBird}};

struct Mode {
    const char* name;
    DrawMode mode;
};
constexpr Mode kModes[] = {{"points", DrawMode::Points},
                           {"wireframe", DrawMode::Wireframe},
                           {"unlit-flat", DrawMode::UnlitFlat},
                           {"flat", DrawMode::Flat},
                           {"gouraud", DrawMode::Gouraud}};

/// The flyer the shapes are seen on, the boid camera follows and the predator catches.
constexpr int kShownFlyer = 3;

std::vector<Scene> flyerScenes() {
    std::vector<Scene> scenes;
    for (const Shape& shape : kShapes) {
        for (const Mode& mode : kModes) {
            scenes.push_back({.name = std::string("flyer-") + shape.name + "-" + mode.name,
                              .arrange = [shape, mode](Shot& s) {
                                  s.view.look.meshType = shape.type;
                                  s.view.look.drawMode = mode.mode;
                                  closeOn(s, kShownFlyer);
                              }});
        }
    }
    return scenes;
}

// The landscape.

/// The whole heightmap drawn afresh, so a style other than the coastline has hills everywhere.
void hills(Shot& s, TerrainStyle style) {
    s.land().selectStyle(style);
    s.land().randomizeHeightmap();
}

std::vector<Scene> landScenes() {
    return {
        // As the document starts it: the coastline, flat shaded, with the pier and the moving sea.
        {.name = "land-coastline-animated-sea", .arrange = [](Shot& s) { overTheLand(s); }},
        {.name = "land-green-flat",
         .arrange =
             [](Shot& s) {
                 hills(s, TerrainStyle::Green);
                 overTheLand(s);
             }},
        {.name = "land-green-unlit-flat",
         .arrange =
             [](Shot& s) {
                 hills(s, TerrainStyle::Green);
                 s.land().selectShading(ShadingMode::UnlitFlat);
                 overTheLand(s);
             }},
        {.name = "land-green-gouraud",
         .arrange =
             [](Shot& s) {
                 hills(s, TerrainStyle::Green);
                 s.land().selectShading(ShadingMode::Gouraud);
                 overTheLand(s);
             }},
        {.name = "land-chequered-flat",
         .arrange =
             [](Shot& s) {
                 hills(s, TerrainStyle::Chequered);
                 overTheLand(s);
             }},
        // The overlay on the surface and on the towers' walls.
        {.name = "land-wireframe-overlay-towers",
         .arrange =
             [](Shot& s) {
                 s.land().selectStructure(StructureLayout::FourTowers);
                 s.land().toggleWireframe();
                 overTheLand(s, 2000);
             }},
        // The overlay alone, in the colour it takes without the surface.
        {.name = "land-wireframe-alone-pier",
         .arrange =
             [](Shot& s) {
                 s.land().toggleWireframe();
                 s.land().selectShading(s.land().shading());  // the shading chosen again hides
                 overTheLand(s, 2000);
             }},
    };
}

// What the flock and the hunt draw besides the flyers.

std::vector<Scene> markScenes() {
    return {
        {.name = "numbers-full",
         .arrange =
             [](Shot& s) {
                 s.view.look.numbering = NumberingMode::Full;
                 overTheFlock(s);
             },
         .frames = kGatheredFrames},
        {.name = "lines-v-formation",
         .arrange =
             [](Shot& s) {
                 s.doc().switches().vFormationOn = true;
                 s.doc().switches().cohesionOn = s.doc().switches().alignmentOn = false;
                 s.doc().attributes().flockingRadius = 600.0f;  // leaders within reach
                 s.doc().switches().showVFormationLines = true;
                 overTheFlock(s, 600, 60);  // lines seen long
             },
         .frames = kGatheredFrames,
         .check =
             [](Shot& s) {
                 int following = 0;
                 for (int i = 0; i < s.doc().flyerCount(); ++i) {
                     following += s.doc().flock().formation(i).leaderIndex >= 0;
                 }
                 EXPECT_GT(following, 0) << "nobody flies in a V";
             }},
        {.name = "lines-land-probes",
         .arrange =
             [](Shot& s) {
                 s.doc().switches().showLandAvoidance = true;
                 overTheFlock(s);
             },
         .frames = kGatheredFrames},
        {.name = "hunt-attack-lines",
         .arrange =
             [](Shot& s) {
                 s.doc().hunt().settings().cruiseSeconds = 0.0f;  // attacks at its first step
                 s.doc().hunt().addPredator({-300.0f, 0.0f, 0.0f}, 90.0f);
                 s.doc().hunt().addPredator({300.0f, 100.0f, 200.0f}, -90.0f);
                 s.doc().hunt().addPredator({0.0f, -100.0f, -400.0f}, 180.0f);
                 overTheFlock(s);
             },
         .frames = kGatheredFrames,
         .check =
             [](Shot& s) {
                 EXPECT_GT(s.doc().hunt().attacks(), 0);
                 EXPECT_GT(s.doc().hunt().reacting(), 0) << "nobody frightened";
             }},
        {.name = "hunt-catch-mark",
         .arrange =
             [](Shot& s) {
                 HuntSettings& hunt = s.doc().hunt().settings();
                 hunt.cruiseSeconds = 0.0f;
                 hunt.catchRadius = 40.0f;
                 hunt.predatorSpeed = 600.0f;
                 hunt.turnRate = 3600.0f;
                 const Point3 prey = s.doc().flyer(kShownFlyer).position();
                 s.doc().hunt().addPredator(prey + Point3{0.0f, 0.0f, 150.0f}, 0.0f);
                 s.control().followPredator();
                 s.control().setShownDistance(350);
                 s.control().setShownElevation(30);
                 s.control().updateCamera();
                 s.view.camera().endTransition();
             },
         .frames = 28,  // less than the mark's second: a catch made is still marked
         .check = [](Shot& s) { EXPECT_GT(s.doc().hunt().catches(), 0); }},
        {.name = "hunt-gust-wind-arrows",
         .arrange =
             [](Shot& s) {
                 Gust gust;
                 gust.duration = 100.0;
                 gust.speed = 150.0f;
                 gust.heading = 90.0f;  // along +x
                 s.doc().hunt().addGust(gust);
                 overTheFlock(s);
             },
         .frames = kGatheredFrames},
    };
}

// The camera's kinds of view.

std::vector<Scene> cameraScenes() {
    return {
        {.name = "camera-landscape-start", .arrange = [](Shot&) {}},
        {.name = "camera-landscape-orbit",
         .arrange =
             [](Shot& s) {
                 place(s, {.mode = CameraStartMode::Orbit,
                           .orbitDegreesPerSecond = 40.0,
                           .distance = 1640,
                           .elevation = 30});
             }},
        {.name = "camera-follow-flyer",
         .arrange =
             [](Shot& s) {
                 place(s, {.mode = CameraStartMode::Follow,
                           .followed = kShownFlyer,
                           .distance = 371,
                           .elevation = 20});
             }},
        {.name = "camera-follow-predator",
         .arrange =
             [](Shot& s) {
                 s.doc().hunt().addPredator();
                 s.doc().hunt().addPredator();
                 s.control().followPredator();
                 s.control().setShownDistance(400);
                 s.control().setShownElevation(15);
                 s.control().updateCamera();
                 s.view.camera().endTransition();
             }},
        // Half way from the landscape's view to a flyer's.
        {.name = "camera-glide-to-flyer",
         .arrange = [](Shot& s) { overTheLand(s); },
         .frames = 30,
         .late =
             [](Shot& s) {
                 s.control().setFollowedFlyer(kShownFlyer);
                 s.control().followFlyer();
                 s.control().setShownDistance(300);
                 s.control().updateCamera();
             },
         .lateFrames = 15,
         .check = [](Shot& s) { EXPECT_TRUE(s.view.camera().transitioning()); }},
    };
}

std::vector<Scene> allScenes() {
    std::vector<Scene> all;
    for (auto part : {flyerScenes(), landScenes(), markScenes(), cameraScenes()}) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

/// The scene's last frame as the view draws it: RGBA, the bottom row first.
std::vector<std::uint8_t> drawScene(const Scene& scene) {
    WindowlessFlight flight;
    flight.doc.setSeedSource([] { return kSeed; });
    flight.doc.setTargetCount(kFlyers);
    std::string why;
    const std::unique_ptr<OffscreenView> view =
        OffscreenView::create(flight.doc, flight.ticks, kWidth, kHeight, why);
    if (!view) {
        ADD_FAILURE() << "no OpenGL context without a display: " << why;
        return {};
    }
    flight.doc.setUpScene();
    Shot shot{flight, *view};
    scene.arrange(shot);
    FrameRecord record;
    const auto fly = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // As a run without a window draws each frame.
            flight.frame(kDt, record, [&] {
                view->cameraControl().turnOrbit(flight.simulatedSeconds());
                view->placeCamera();
            });
            view->draw(record);
        }
    };
    fly(scene.frames);
    if (scene.late) {
        scene.late(shot);
        fly(scene.lateFrames);
    }
    if (scene.check) {
        scene.check(shot);
    }
    std::vector<std::uint8_t> pixels;
    view->readPixels(pixels);
    return pixels;
}

QImage pictureOf(const std::vector<std::uint8_t>& pixels) {
    return QImage(pixels.data(), kWidth, kHeight, kWidth * 4, QImage::Format_RGBX8888)
        .mirrored()
        .convertToFormat(QImage::Format_RGB32);
}

void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

class ReferencePicture : public ::testing::TestWithParam<Scene> {};

TEST_P(ReferencePicture, KeepsTheLook) {
    const Scene& scene = GetParam();
    const std::vector<std::uint8_t> pixels = drawScene(scene);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    const std::string file = scene.name + ".png";
    if (const char* folder = std::getenv("VOLARIUM_RECORD_REFERENCES")) {
        fs::create_directories(folder);
        PendingFiles files;
        const FileResult saved =
            savePng((fs::path(folder) / file).string(), pixels, kWidth, kHeight, files);
        ASSERT_TRUE(saved.ok) << saved.error;
        ASSERT_TRUE(files.putInPlace().ok);
        GTEST_SKIP() << "recorded " << (fs::path(folder) / file).string()
                     << " (VOLARIUM_RECORD_REFERENCES is set: nothing compared)";
    }
    EXPECT_TRUE(test::keepsTheLook(scene.name, pictureOf(pixels),
                                   fs::path(VOLARIUM_REFERENCE_PICTURES) / file,
                                   VOLARIUM_PICTURE_DIFFERENCES));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReferencePicture, ::testing::ValuesIn(allScenes()),
                         [](const ::testing::TestParamInfo<Scene>& param) {
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace volarium
