/*
 * Turns a command's name or a key's text into a change of the page. Both lookups search one table
 * through carryOut, which runs the first matching entry's function on the page it was given.
 * Landscape, behaviour and flock size changes go through setOption in a command line's words,
 * while camera, numbering and colour changes act on the view directly and then call cameraMoved.
 * No page state is kept here: switches and the flock's size are read back from the page before
 * each change. Without a view no command runs.
 */
#include "web/page_commands.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "base/flight_math.h"
#include "camera/camera_control.h"
#include "web/page_front.h"

namespace volarium {

namespace {

/// One of the window's commands as the page carries it out, and the key its menu names.
struct PageCommand {
    const char* name;
    // Compared as whole text, modifiers included: "1", "Shift+1" and "Ctrl+1" are three different
    // entries.
    const char* key;
    // A plain function pointer holds no data, so what an entry needs beyond the page, such as a
    // step or an option's value, is fixed in template arguments.
    void (*act)(PageFront& page);
};

/// A setting's value as the page flies it, in the command line's words.
std::string valueOf(const PageFront& page, const std::string& name) {
    for (const OptionValue& v : page.values()) {
        if (v.name == name) {
            return v.value;
        }
    }
    // A name not found gives an empty string, which toggle takes as not "on" and so answers with
    // "on".
    return {};
}

// Both arguments point to the constexpr arrays further down, since a string literal cannot be a
// template argument.
template <const char* name, const char* value>
void set(PageFront& page) {
    (void)page.setOption(name, value);
}

/// A switch turned over, as its menu entry turns it.
template <const char* name>
void toggle(PageFront& page) {
    (void)page.setOption(name, valueOf(page, name) == "on" ? "off" : "on");
}

/// A camera operation of the window's, and the view drawn again after it.
template <void (CameraControl::*operation)()>
void camera(PageFront& page) {
    if (PageView* view = page.view()) {
        (view->control().*operation)();
        page.cameraMoved();
    }
}

/// The camera's step sizes per key press, as the window's.
constexpr int kDistanceStep = 25;
// Both steps are magnitudes and the table gives the sign: Up passes -25 as distance, Left passes
// -4 as rotation.
constexpr int kAngleStep = 4;

// Each table entry sets one of the three amounts and leaves the others 0, which turnCamera skips.
template <int rotation, int elevation, int distance>
void stepCamera(PageFront& page) {
    turnCamera(page, rotation, elevation, distance);
}

// Calls followFlyer only when coming from another camera mode, so a repeated press does not start
// the following again.
void toBoid(PageFront& page) {
    if (PageView* view = page.view()) {
        CameraControl& control = view->control();
        if (control.cameraMode() != CameraMode::Boid) {
            control.followFlyer();
        } else {
            control.stopOrbit();  // already there: only an orbit ends
        }
        page.cameraMoved();
    }
}

void orbit(PageFront& page) {
    if (PageView* view = page.view()) {
        CameraControl& control = view->control();
        if (control.orbiting()) {
            control.stopOrbit();
        } else {
            // The rate comes from the control itself, so an orbit resumes at the rate held there.
            control.startOrbit(control.orbitRate());
        }
        page.cameraMoved();
    }
}

// Asks the page each time rather than remembering the last press, so it stays right when the run
// was started or stopped by other means.
void startStop(PageFront& page) {
    if (page.running()) {
        page.stop();
    } else {
        page.start();
    }
}

/// The flock one flyer larger or smaller, as Add Flyer and Remove Flyer make it.
template <int change>
void resizeFlock(PageFront& page) {
    // The clamp makes a step past either end harmless: removing from 0 gives -1, which is set as
    // 0, and adding at kPageMaxFlyers sets the same count again.
    const int flyers = std::stoi(valueOf(page, "flyers")) + change;
    (void)page.setOption("flyers", std::to_string(std::clamp(flyers, 0, kPageMaxFlyers)));
}

template <NumberingMode mode>
void number(PageFront& page) {
    if (PageView* view = page.view()) {
        // Numbering is part of the view's look, not an option, so the view must be told to draw
        // again.
        view->look.numbering = mode;
        page.cameraMoved();
    }
}

// `colour` is an index into kNamedFlyerColours and must stay inside it; the table uses 0, 1 and 2.
template <int colour>
void colourFlyers(PageFront& page) {
    if (PageView* view = page.view()) {
        view->look.colour = kNamedFlyerColours[colour];
        page.cameraMoved();
    }
}

/// A released gust blows over the whole world for this long, this fast, as the window's.
constexpr double kGustSeconds = 5.0;
constexpr float kGustSpeed = 150.0f;

/// A gust from behind the camera, as the window's Release Gust: along where the camera looks,
/// from now.
void releaseGust(PageFront& page) {
    const PageView* view = page.view();
    if (view == nullptr) {
        return;
    }
    const Point3& looking = view->control().camera().direction();
    const Headings along = headingOf(looking, looking.length());
    // Straight down, the arcsine may pass -90 by a hair, beyond --gust's limits.
    const float climb = std::clamp(along.v, -90.0f, 90.0f);
    // The fields are start, duration, speed, heading and climb, so at 12.5 s a level gust heading
    // 90 reads "12.5,5,150,90,0". Seventeen significant digits restore a double exactly and nine a
    // float. The longest text is 2 x 24 + 3 x 15 characters and 4 commas, well inside the buffer.
    char text[160];
    std::snprintf(text, sizeof text, "%.17g,%.17g,%.9g,%.9g,%.9g", page.simulatedSeconds(),
                  kGustSeconds, static_cast<double>(kGustSpeed), static_cast<double>(along.h),
                  static_cast<double>(climb));
    (void)page.setOption("gust", text);
}

// A free function because the table's pointer type cannot hold a member function of the page.
void addPredator(PageFront& page) {
    page.addPredator();
}

void removePredator(PageFront& page) {
    page.removePredator();
}

// The options' names and values the commands set, as template arguments.
constexpr char kDrawMode[] = "draw-mode", kPoints[] = "points", kWireframe[] = "wireframe",
               kUnlitFlat[] = "unlit-flat", kFlat[] = "flat", kGouraud[] = "gouraud";
constexpr char kMesh[] = "mesh", kTetrahedron[] = "tetrahedron", kSmallBird[] = "small-bird",
               kAnimatedBird[] = "animated-bird";
// kNone serves the structure option as well.
constexpr char kLandscape[] = "landscape", kNone[] = "none", kGreen[] = "green",
               kChequered[] = "chequered", kCoastline[] = "coastline";
constexpr char kShading[] = "shading", kUnlit[] = "unlit";
constexpr char kStructure[] = "structure", kOneTower[] = "one-tower", kTwoTowers[] = "two-towers",
               kFourTowers[] = "four-towers", kPier[] = "pier";
// Its other value is kFlat, shared with draw-mode and shading.
constexpr char kHeights[] = "heights", kRandom[] = "random";
// The same text as kWireframe, but here it names a switch of its own, where kWireframe is a value
// of draw-mode.
constexpr char kWireframeOverlay[] = "wireframe", kAnimateSea[] = "animate-sea";
constexpr char kCohesion[] = "cohesion", kAlignment[] = "alignment", kSeparation[] = "separation",
               kVFormation[] = "v-formation", kRandomBehaviour[] = "random",
               kFixedSpeed[] = "fixed-speed", kVFormationLines[] = "v-formation-lines",
               kLandAvoidanceLines[] = "land-avoidance-lines";

/// The window's commands the page has, in its menus' order, with their keys.
const std::vector<PageCommand>& commandTable() {
    using C = CameraControl;
    using N = NumberingMode;
    // Built once, on the first lookup. The search stops at the first match, so a second entry with
    // the same name or key would never run.
    static const std::vector<PageCommand> table = {
        {"start-stop", "Space", startStop},

        {"to-landscape", "Num+/", camera<&C::viewLandscape>},
        {"to-boid", "Num+*", toBoid},
        {"from-above", "Num+5", camera<&C::viewFromAbove>},
        {"north", "Num+8", camera<&C::viewNorth>},
        {"east", "Num+6", camera<&C::viewEast>},
        {"south", "Num+2", camera<&C::viewSouth>},
        {"west", "Num+4", camera<&C::viewWest>},
        {"orbit", "Shift+O", orbit},
        {"nearer", "Up", stepCamera<0, 0, -kDistanceStep>},
        {"farther", "Down", stepCamera<0, 0, +kDistanceStep>},
        {"raise", "PgUp", stepCamera<0, +kAngleStep, 0>},
        {"lower", "PgDown", stepCamera<0, -kAngleStep, 0>},
        {"turn-left", "Left", stepCamera<-kAngleStep, 0, 0>},
        {"turn-right", "Right", stepCamera<+kAngleStep, 0, 0>},
        {"centre-rotation", "Home", camera<&C::centreRotation>},
        {"change-view", "End", camera<&C::changeView>},
        {"previous-flyer", "Del", camera<&C::previousFlyer>},
        {"next-flyer", "Ins", camera<&C::nextFlyer>},

        {"points", "Shift+F5", set<kDrawMode, kPoints>},
        {"wireframe", "F5", set<kDrawMode, kWireframe>},
        {"unlit-flat", "F6", set<kDrawMode, kUnlitFlat>},
        {"flat", "F7", set<kDrawMode, kFlat>},
        {"gouraud", "F8", set<kDrawMode, kGouraud>},
        {"add-flyer", "=", resizeFlock<+1>},
        {"remove-flyer", "-", resizeFlock<-1>},
        {"full-numbering", "Shift+F1", number<N::Full>},
        {"mouse-over-numbering", "Shift+F2", number<N::MouseOver>},
        {"no-numbering", "Shift+F3", number<N::None>},
        {"tetrahedron", "Ctrl+1", set<kMesh, kTetrahedron>},
        {"small-bird", "Ctrl+2", set<kMesh, kSmallBird>},
        {"animated-bird", "Ctrl+3", set<kMesh, kAnimatedBird>},
        {"white", "1", colourFlyers<0>},
        {"yellow", "2", colourFlyers<1>},
        {"pink", "3", colourFlyers<2>},

        {"landscape-none", "Shift+N", set<kLandscape, kNone>},
        {"wireframe-overlay", "F9", toggle<kWireframeOverlay>},
        {"landscape-unlit-flat", "F10", set<kShading, kUnlit>},
        {"landscape-flat", "F11", set<kShading, kFlat>},
        {"landscape-gouraud", "F12", set<kShading, kGouraud>},
        {"green", "6", set<kLandscape, kGreen>},
        {"chequered", "7", set<kLandscape, kChequered>},
        {"coastline", "8", set<kLandscape, kCoastline>},
        {"no-structure", "Shift+0", set<kStructure, kNone>},
        {"one-tower", "Shift+1", set<kStructure, kOneTower>},
        {"two-towers", "Shift+2", set<kStructure, kTwoTowers>},
        {"four-towers", "Shift+4", set<kStructure, kFourTowers>},
        {"pier", "Shift+5", set<kStructure, kPier>},
        {"randomize-heightmap", "Shift+R", set<kHeights, kRandom>},
        {"flatten-heightmap", "Shift+F", set<kHeights, kFlat>},
        {"animate-sea", "Shift+A", toggle<kAnimateSea>},

        {"cohesion", "Ctrl+C", toggle<kCohesion>},
        {"alignment", "Ctrl+A", toggle<kAlignment>},
        {"separation", "Ctrl+S", toggle<kSeparation>},
        {"v-formation", "Ctrl+V", toggle<kVFormation>},
        {"random", "Ctrl+R", toggle<kRandomBehaviour>},
        {"fixed-speed", "Ctrl+I", toggle<kFixedSpeed>},
        {"v-formation-lines", "Shift+V", toggle<kVFormationLines>},
        {"land-avoidance-lines", "Shift+L", toggle<kLandAvoidanceLines>},

        {"add-predator", "Ctrl+P", addPredator},
        {"remove-predator", "Ctrl+Shift+P", removePredator},
        {"release-gust", "Ctrl+G", releaseGust},
        {"follow-predator", "Ctrl+F", camera<&C::followPredator>},
    };
    return table;
}

template <typename Matches>
bool carryOut(PageFront& page, Matches&& matches) {
    // Holds for every command, even those that need no camera, such as start-stop.
    if (page.view() == nullptr) {
        return false;
    }
    const std::vector<PageCommand>& table = commandTable();
    const auto command = std::find_if(table.begin(), table.end(), matches);
    if (command == table.end()) {
        return false;
    }
    command->act(page);
    // True means an entry was found and run, not that the page accepted the change: the entries
    // discard setOption's result.
    return true;
}

}  // namespace

bool pageCommand(PageFront& page, const std::string& name) {
    return carryOut(page, [&](const PageCommand& c) { return name == c.name; });
}

// The text must match the table exactly, case included; "Num+8" turns the view north while "8"
// sets the coastline.
bool pageKey(PageFront& page, const std::string& key) {
    return carryOut(page, [&](const PageCommand& c) { return key == c.key; });
}

// Also the way the arrow and page keys' entries move the camera. A zero amount leaves its
// operation uncalled, but cameraMoved follows even when all three are zero.
void turnCamera(PageFront& page, int rotation, int elevation, int distance) {
    PageView* view = page.view();
    if (view == nullptr) {
        return;
    }
    CameraControl& control = view->control();
    if (rotation != 0) {
        control.stepRotation(rotation);
    }
    if (elevation != 0) {
        control.stepElevation(elevation);
    }
    if (distance != 0) {
        control.stepDistance(distance);
    }
    page.cameraMoved();
}

}  // namespace volarium
