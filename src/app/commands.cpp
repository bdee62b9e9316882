/*
 * Ties a command's id, menu text and key to the function it runs and to the rules for its check
 * mark and enabled state. These are plain function pointers, made from templates instantiated per
 * value, from ordinary functions or from lambdas without captures, so a command keeps no state of
 * its own: it reaches the simulation, the camera, the view settings and the window through the
 * CommandContext passed in. Marks are worked out from that state when asked, so they also follow
 * changes made elsewhere.
 */
#include "app/commands.h"

#include <algorithm>

#include "base/flight_math.h"
#include "camera/camera_control.h"
#include "land/landscape.h"
#include "sim/flyer_attributes.h"
#include "sim/gust.h"
#include "sim/hunt.h"
#include "sim/simulation.h"
#include "ui/view_settings.h"

namespace volarium {

namespace {

using Context = CommandContext;

// The families of commands, each written once and named by its rows.

// A change of drawing mode or shape reaches the flyers' meshes one per idle pass.
template <DrawMode mode>
void selectDrawMode(Context& c) {
    // The mode is a template argument, not a captured value, because Command::run is a plain
    // function pointer: a capturing lambda would not convert to it.
    c.view.drawMode = mode;
}
// The mark is derived from the setting itself, so choosing one mode clears the mark of the others
// without further code, and a mode set at start-up by runDesktop is marked too.
template <DrawMode mode>
bool isDrawMode(const Context& c) {
    return c.view.drawMode == mode;
}

template <NumberingMode mode>
void selectNumbering(Context& c) {
    c.view.numbering = mode;
}
template <NumberingMode mode>
bool isNumbering(const Context& c) {
    return c.view.numbering == mode;
}

template <MeshType type>
void selectMesh(Context& c) {
    c.view.meshType = type;
}
template <MeshType type>
bool isMesh(const Context& c) {
    return c.view.meshType == type;
}

template <FlyerColourChoice choice>
void selectNamedColour(Context& c) {
    c.view.flyerColour = choice;
    // The choice doubles as the index into kNamedFlyerColours, so the array must follow the enum's
    // order. The rows instantiate this for White, Yellow and Pink; the Custom row runs the
    // window's chooseFlyerColour instead.
    c.view.flyerRgb = kNamedFlyerColours[static_cast<int>(choice)];
}
template <FlyerColourChoice choice>
bool isColourChoice(const Context& c) {
    // Compares the choice and not the RGB value, so a custom colour equal to a named one does not
    // mark the named one.
    return c.view.flyerColour == choice;
}

/// The behaviour switch of kSwitchFields[field], in the Behaviour menu's order.
template <std::size_t field>
void toggleSwitch(Context& c) {
    // The field number is a position in kSwitchFields, whose entry holds a pointer to the member
    // to flip. The rows from Cohesion to ShowLandAvoidance pass 0 to 7 in turn; reordering
    // kSwitchFields would make a row flip another switch, and the compiler would not object.
    bool& on = c.doc.switches().*kSwitchFields[field].member;
    on = !on;
}
// Reads the same member that toggleSwitch flips, so a row must give both templates the same number
// or its mark would show another switch.
template <std::size_t field>
bool isSwitchOn(const Context& c) {
    return c.doc.switches().*kSwitchFields[field].member;
}

/// The Landscape menu acts on the landscape once the scene has made it.
template <void (*act)(Landscape&)>
void onLandscape(Context& c) {
    if (Landscape* land = c.doc.landscape()) {
        act(*land);
    }
}
template <bool (*read)(const Landscape&)>
bool landscapeShows(const Context& c) {
    const Landscape* land = c.doc.landscape();
    // The null test comes first, so read is not called without a landscape and the item simply
    // shows no mark.
    return land != nullptr && read(*land);
}
// Small wrappers like this one exist because onLandscape and landscapeShows take plain functions
// of a Landscape as template arguments, which member functions do not match.
void drawNothing(Landscape& land) {
    land.drawNothing();
}
/// Marked while nothing is built: from the next frame on, exactly while nothing is drawn.
bool showsNothing(const Landscape& land) {
    return !land.isBuilt();
}
void toggleWireframe(Landscape& land) {
    land.toggleWireframe();
}
bool showsWireframe(const Landscape& land) {
    return land.drawWireframe();
}
void randomizeHeights(Landscape& land) {
    land.randomizeHeightmap();
}
void flattenHeights(Landscape& land) {
    land.flattenHeightmap();
}
void toggleAnimateSea(Landscape& land) {
    land.toggleAnimateSea();
}
bool animatesSea(const Landscape& land) {
    return land.animateSea();
}
template <ShadingMode mode>
void shade(Landscape& land) {
    // The rows nest this inside onLandscape: the inner template fixes the mode, the outer one adds
    // the null test, and the result has the signature that Command::run needs.
    land.selectShading(mode);
}
/// A shading or a style is marked only while the filled surface shows it.
template <ShadingMode mode>
bool isShaded(const Landscape& land) {
    return land.shading() == mode && land.drawSolid();
}
template <TerrainStyle style>
void colourTerrain(Landscape& land) {
    land.selectStyle(style);
}
template <TerrainStyle style>
bool isStyle(const Landscape& land) {
    // While the filled surface is off, none of the three styles is marked, even though style() may
    // still equal one of them.
    return land.style() == style && land.drawSolid();
}
template <StructureLayout layout>
void build(Landscape& land) {
    land.selectStructure(layout);
}
template <StructureLayout layout>
bool isLayout(const Landscape& land) {
    // Unlike shading and style, the layout is marked whether or not the filled surface is drawn.
    return land.structure() == layout;
}

/// A released gust blows over the whole world for this long, this fast.
constexpr double kGustSeconds = 5.0;
constexpr float kGustSpeed = 150.0f;

/// A gust from behind the camera: it blows along where the camera looks, from the next frame.
void releaseGust(Context& c) {
    const SimulationClock& clock = c.doc.clock();
    if (!clock.frequencyKnown()) {
        return;  // no simulated time, so no frame to blow in
    }
    const Point3& looking = c.camera.camera().direction();
    // The direction is passed together with its own length. The result's h and v become the gust's
    // heading and climb, so the camera's tilt counts as well as its bearing.
    const Headings along = headingOf(looking, looking.length());
    Gust gust;
    // Start time in simulated seconds. Both values become double before the division to keep the
    // fraction: 2,500,000 ticks at 1,000,000 a second give 2.5, where whole-number division would
    // give 2. The early return above has already ruled out an unknown frequency.
    gust.at =
        static_cast<double>(clock.simulationTicksNow()) / static_cast<double>(clock.frequency());
    gust.duration = kGustSeconds;
    gust.speed = kGustSpeed;
    gust.heading = along.h;
    gust.climb = along.v;
    c.doc.hunt().addGust(gust);
}

// Enables Add Predator. With a limit of 3, for example, it would hold at a count of 2 and turn
// false at 3.
bool roomForAPredator(const Context& c) {
    return c.doc.hunt().predatorCount() < Hunt::kMaxPredators;
}
bool anyPredator(const Context& c) {
    return c.doc.hunt().predatorCount() > 0;
}

/// The last predator goes; the camera leaves it if it rode with it.
void removePredator(Context& c) {
    c.doc.hunt().removePredator();
    c.camera.afterPredatorRemoved();
}

/// The camera's step sizes per key press.
constexpr int kDistanceStep = 25;
constexpr int kAngleStep = 4;
/// The flyer-size slider's step per key press.
constexpr int kFlyerSizeStep = 5;

}  // namespace

// Builds the table on the first call and hands out the same one afterwards; C++ runs that
// initialisation once even if several threads arrive together. The vector is const, so pointers to
// its rows stay valid while it lives.
const std::vector<Command>& commandTable() {
    using C = CommandId;
    using D = DrawMode;
    using N = NumberingMode;
    using M = MeshType;
    using S = ShadingMode;
    using T = TerrainStyle;
    using L = StructureLayout;
    using F = FlyerColourChoice;
    // Columns follow the fields of Command: id, text, key, run, checked, enabled. The last two
    // default to null, so a row with an enabling rule but no check mark, such as AddPredator, must
    // write nullptr in the fifth place; otherwise its rule would be taken for the check mark
    // without a compile error, as both have the same type.
    static const std::vector<Command> table = {
        {C::LoadConfiguration, "Load Configuration...", "",
         [](Context& c) { c.window.loadConfiguration(); }},
        {C::SaveConfiguration, "Save Configuration...", "",
         [](Context& c) { c.window.saveConfiguration(); }},
        {C::StartStop, "&Start/Stop\tSpace", "Space", [](Context& c) { c.window.startStop(); }},

        {C::ToLandscape, "To &Landscape\tNumPad/", "Num+/",
         [](Context& c) { c.camera.viewLandscape(); },
         [](const Context& c) { return c.camera.cameraMode() == CameraMode::Landscape; }},
        {C::ToBoid, "To &Boid\tNumPad*", "Num+*",
         [](Context& c) {
             // followFlyer is called only on entering this mode from another one, so choosing the
             // command again does not start the following afresh.
             if (c.camera.cameraMode() != CameraMode::Boid) {
                 c.camera.followFlyer();
             } else {
                 c.camera.stopOrbit();  // already there: only an orbit ends
             }
         },
         [](const Context& c) { return c.camera.cameraMode() == CameraMode::Boid; }},
        {C::LookFromAbove, "Looking from &Above\tNumPad5", "Num+5",
         [](Context& c) { c.camera.viewFromAbove(); }},
        {C::LookNorth, "Looking &North\tNumPad8", "Num+8",
         [](Context& c) { c.camera.viewNorth(); }},
        {C::LookEast, "Looking &East\tNumPad6", "Num+6", [](Context& c) { c.camera.viewEast(); }},
        {C::LookSouth, "Looking &South\tNumPad2", "Num+2",
         [](Context& c) { c.camera.viewSouth(); }},
        {C::LookWest, "Looking &West\tNumPad4", "Num+4", [](Context& c) { c.camera.viewWest(); }},
        // Turns the view on until it is chosen again or any other camera command comes.
        {C::Orbit, "&Orbit\tSHIFT+O", "Shift+O",
         [](Context& c) {
             // The command is a toggle, so orbiting() decides the branch. Starting passes back the
             // rate the camera already holds, so the command does not choose one itself.
             if (c.camera.orbiting()) {
                 c.camera.stopOrbit();
             } else {
                 c.camera.startOrbit(c.camera.orbitRate());
             }
         },
         [](const Context& c) { return c.camera.orbiting(); }},
        {C::NearerCamera, "- Camera Distance\tUp Arrow", "Up",
         [](Context& c) { c.camera.stepDistance(-kDistanceStep); }},
        {C::FartherCamera, "+ Camera Distance\tDown Arrow", "Down",
         [](Context& c) { c.camera.stepDistance(+kDistanceStep); }},
        {C::RaiseCamera, "+ Camera Elevation\tPage Up", "PgUp",
         [](Context& c) { c.camera.stepElevation(+kAngleStep); }},
        {C::LowerCamera, "- Camera Elevation\tPage Down", "PgDown",
         [](Context& c) { c.camera.stepElevation(-kAngleStep); }},
        {C::TurnCameraLeft, "- Camera Rotation\tLeft Arrow", "Left",
         [](Context& c) { c.camera.stepRotation(-kAngleStep); }},
        {C::TurnCameraRight, "+ Camera Rotation\tRight Arrow", "Right",
         [](Context& c) { c.camera.stepRotation(+kAngleStep); }},
        {C::CentreRotation, "Centre Rotation\tHome", "Home",
         [](Context& c) { c.camera.centreRotation(); }},
        {C::ChangeView, "Change View\tEnd", "End", [](Context& c) { c.camera.changeView(); }},
        {C::PreviousBoid, "Previous Boid\tDelete", "Del",
         [](Context& c) { c.camera.previousFlyer(); }},
        {C::NextBoid, "Next Boid\tInsert", "Ins", [](Context& c) { c.camera.nextFlyer(); }},

        {C::Points, "&Points\tSHIFT+F5", "Shift+F5", selectDrawMode<D::Points>,
         isDrawMode<D::Points>},
        {C::Wireframe, "&Wireframe\tF5", "F5", selectDrawMode<D::Wireframe>,
         isDrawMode<D::Wireframe>},
        {C::UnlitFlatShading, "&Unlit Flat Shading\tF6", "F6", selectDrawMode<D::UnlitFlat>,
         isDrawMode<D::UnlitFlat>},
        {C::FlatShading, "&Flat Shading\tF7", "F7", selectDrawMode<D::Flat>, isDrawMode<D::Flat>},
        {C::GouraudShading, "&Gouraud Shading\tF8", "F8", selectDrawMode<D::Gouraud>,
         isDrawMode<D::Gouraud>},
        // The slider shows the new size at once, so that a move of it starts from there; the
        // read-out shows the flyer once the per-idle step has added it.
        {C::AddFlyer, "&Add Flyer\t=", "=",
         [](Context& c) {
             // The step is clamped before it is stored: with a limit of 500, a target of 499
             // becomes 500, and a further press computes 501 and stores 500 again.
             c.doc.setTargetCount(std::min(c.doc.targetCount() + 1, c.window.flyerLimit()));
             // Reads the target back from the simulation instead of repeating the sum, so the
             // slider gets the figure with the limit applied.
             c.window.showTargetCount(c.doc.targetCount());
         }},
        {C::RemoveFlyer, "&Remove Flyer\t-", "-",
         [](Context& c) {
             // Stops at zero, so repeated presses cannot ask for a negative flock. Just the target
             // is lowered here; no flyer is taken out by this command itself.
             if (c.doc.targetCount() > 0) {
                 c.doc.setTargetCount(c.doc.targetCount() - 1);
             }
         }},
        {C::LargerFlyers, "+ Flyer Size\t]", "]",
         [](Context& c) { c.window.stepFlyerSize(+kFlyerSizeStep); }},
        {C::SmallerFlyers, "- Flyer Size\t[", "[",
         [](Context& c) { c.window.stepFlyerSize(-kFlyerSizeStep); }},
        {C::FullNumbering, "Full &Numbering\tSHIFT+F1", "Shift+F1", selectNumbering<N::Full>,
         isNumbering<N::Full>},
        {C::MouseOverNumbering, "&Mouse-over Numbering\tSHIFT+F2", "Shift+F2",
         selectNumbering<N::MouseOver>, isNumbering<N::MouseOver>},
        {C::NoNumbering, "N&o Numbering\tSHIFT+F3", "Shift+F3", selectNumbering<N::None>,
         isNumbering<N::None>},
        {C::Tetrahedron, "&Tetrahedron\tCTRL+1", "Ctrl+1", selectMesh<M::Tetrahedron>,
         isMesh<M::Tetrahedron>},
        {C::SmallBird, "&Small Bird\tCTRL+2", "Ctrl+2", selectMesh<M::SmallBird>,
         isMesh<M::SmallBird>},
        {C::AnimatedBird, "&Animated Bird\tCTRL+3", "Ctrl+3", selectMesh<M::AnimatedBird>,
         isMesh<M::AnimatedBird>},
        {C::White, "&White\t1", "1", selectNamedColour<F::White>, isColourChoice<F::White>},
        {C::Yellow, "&Yellow\t2", "2", selectNamedColour<F::Yellow>, isColourChoice<F::Yellow>},
        {C::Pink, "&Pink\t3", "3", selectNamedColour<F::Pink>, isColourChoice<F::Pink>},
        {C::CustomColour, "&Custom...\t4", "4", [](Context& c) { c.window.chooseFlyerColour(); },
         isColourChoice<F::Custom>},

        // The menu text names Shift+N, so the key does what it says.
        {C::LandscapeNone, "&None\tSHIFT+N", "Shift+N", onLandscape<drawNothing>,
         landscapeShows<showsNothing>},
        {C::WireframeOverlay, "&Wireframe Overlay\tF9", "F9", onLandscape<toggleWireframe>,
         landscapeShows<showsWireframe>},
        {C::LandscapeUnlitFlat, "&Unlit Flat Shading\tF10", "F10", onLandscape<shade<S::UnlitFlat>>,
         landscapeShows<isShaded<S::UnlitFlat>>},
        {C::LandscapeFlat, "&Flat Shading\tF11", "F11", onLandscape<shade<S::Flat>>,
         landscapeShows<isShaded<S::Flat>>},
        {C::LandscapeGouraud, "&Gouraud Shading\tF12", "F12", onLandscape<shade<S::Gouraud>>,
         landscapeShows<isShaded<S::Gouraud>>},
        {C::Green, "&Green\t6", "6", onLandscape<colourTerrain<T::Green>>,
         landscapeShows<isStyle<T::Green>>},
        {C::Chequered, "&Chequered\t7", "7", onLandscape<colourTerrain<T::Chequered>>,
         landscapeShows<isStyle<T::Chequered>>},
        {C::Coastline, "C&oastline\t8", "8", onLandscape<colourTerrain<T::Coastline>>,
         landscapeShows<isStyle<T::Coastline>>},
        {C::NoStructure, "&None\tSHIFT+0", "Shift+0", onLandscape<build<L::None>>,
         landscapeShows<isLayout<L::None>>},
        {C::OneTower, "&One Tower\tSHIFT+1", "Shift+1", onLandscape<build<L::OneTower>>,
         landscapeShows<isLayout<L::OneTower>>},
        {C::TwoTowers, "&Two Towers\tSHIFT+2", "Shift+2", onLandscape<build<L::TwoTowers>>,
         landscapeShows<isLayout<L::TwoTowers>>},
        {C::FourTowers, "&Four Towers\tSHIFT+4", "Shift+4", onLandscape<build<L::FourTowers>>,
         landscapeShows<isLayout<L::FourTowers>>},
        {C::Pier, "&Pier\tSHIFT+5", "Shift+5", onLandscape<build<L::Pier>>,
         landscapeShows<isLayout<L::Pier>>},
        {C::RandomizeHeightmap, "&Randomize Heightmap\tSHIFT+R", "Shift+R",
         onLandscape<randomizeHeights>},
        {C::FlattenHeightmap, "&Flatten Heightmap\tSHIFT+F", "Shift+F",
         onLandscape<flattenHeights>},
        {C::AnimateSea, "&Animate Sea\tSHIFT+A", "Shift+A", onLandscape<toggleAnimateSea>,
         landscapeShows<animatesSea>},

        {C::Cohesion, "&Cohesion\tCTRL+C", "Ctrl+C", toggleSwitch<0>, isSwitchOn<0>},
        {C::Alignment, "&Alignment\tCTRL+A", "Ctrl+A", toggleSwitch<1>, isSwitchOn<1>},
        {C::Separation, "&Separation\tCTRL+S", "Ctrl+S", toggleSwitch<2>, isSwitchOn<2>},
        {C::VFormation, "&V-Formation Forming\tCTRL+V", "Ctrl+V", toggleSwitch<3>, isSwitchOn<3>},
        {C::RandomBehaviour, "&Random Behaviour\tCTRL+R", "Ctrl+R", toggleSwitch<4>, isSwitchOn<4>},
        {C::FixedSpeed, "&Fixed Speed\tCTRL+I", "Ctrl+I", toggleSwitch<5>, isSwitchOn<5>},
        {C::ShowVFormationLines, "Show V-F&ormation Lines\tSHIFT+V", "Shift+V", toggleSwitch<6>,
         isSwitchOn<6>},
        {C::ShowLandAvoidance, "Show &Land Avoidance\tSHIFT+L", "Shift+L", toggleSwitch<7>,
         isSwitchOn<7>},
        {C::FlyerAttributes, "Fl&yer Attributes...\tF4", "F4",
         [](Context& c) { c.window.editFlyerAttributes(); }},

        {C::FullScreen, "&Full Screen\tAlt+Enter", "Alt+Return",
         [](Context& c) { c.window.toggleFullScreen(); }},
        {C::SelectMode, "&Select Mode...\tF2", "F2",
         [](Context& c) { c.window.selectDisplayMode(); }},
        {C::Window800x600, "&800 x 600\tCTRL+6", "Ctrl+6",
         [](Context& c) { c.window.setWindowSize(800, 600, true); }},
        {C::Window1024x768, "&1024 x 768\tCTRL+7", "Ctrl+7",
         [](Context& c) { c.window.setWindowSize(1024, 768, false); }},
        {C::ShowControlPanel, "Show &Control Panel\tTAB", "Tab",
         [](Context& c) { c.window.toggleControlPanel(); },
         [](const Context& c) { return c.window.controlPanelShown(); }},
        {C::BackgroundColour, "Set Background Colour\tF3", "F3",
         [](Context& c) { c.window.chooseBackgroundColour(); }},
        {C::FlockStatistics, "Flock S&tatistics\tSHIFT+S", "Shift+S",
         [](Context& c) { c.window.toggleFlockStatistics(); },
         [](const Context& c) { return c.window.flockStatisticsShown(); }},
        {C::About, "&About\tF1", "F1", [](Context& c) { c.window.showAbout(); }},

        {C::AddPredator, "&Add Predator\tCTRL+P", "Ctrl+P",
         [](Context& c) { c.doc.hunt().addPredator(); }, nullptr, roomForAPredator},
        {C::RemovePredator, "&Remove Predator\tCTRL+SHIFT+P", "Ctrl+Shift+P", removePredator,
         nullptr, anyPredator},
        {C::ReleaseGust, "Release &Gust\tCTRL+G", "Ctrl+G", releaseGust},
        {C::FollowPredator, "&Follow Predator\tCTRL+F", "Ctrl+F",
         [](Context& c) { c.camera.followPredator(); },
         [](const Context& c) { return c.camera.cameraMode() == CameraMode::Predator; },
         anyPredator},
        {C::PredatorSettings, "Predator &Settings...\tSHIFT+F4", "Shift+F4",
         [](Context& c) { c.window.editPredatorSettings(); }},
        {C::Escape, "", "Esc", [](Context& c) { c.window.escape(); }},
        {C::Exit, "E&xit\tESC", "", [](Context& c) { c.window.exit(); }},
    };
    return table;
}

// Searches from the front by id, so it does not depend on the rows' order, and would return the
// first of two rows sharing an id. The result points into the static table: the caller may keep it
// but must not delete it.
const Command* findCommand(CommandId id) {
    const auto& table = commandTable();
    const auto it =
        std::find_if(table.begin(), table.end(), [id](const Command& c) { return c.id == id; });
    // The end iterator refers to no row and must not be dereferenced, so an id without a row gives
    // null, which callers have to test for.
    return it == table.end() ? nullptr : &*it;
}

}  // namespace volarium
