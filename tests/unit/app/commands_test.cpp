// The command table, walked without a display: every command runs on a document, a camera and a
// stand-in window, and every check mark reads the state its command changes.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/menu_layout.h"
#include "base/flight_math.h"
#include "camera/camera_control.h"
#include "land/landscape.h"
#include "run/run_options.h"
#include "sim/simulation.h"
#include "support/fake_camera_panel.h"
#include "support/flock_fixture.h"
#include "ui/view_settings.h"

namespace volarium {
namespace {

/// The window's side, recording what it was asked. Set in the colour dialog picks a colour.
class FakeWindow final : public WindowActions {
public:
    // Keeps the address of the view, so the view must outlive the window; the fixture declares it
    // first.
    explicit FakeWindow(ViewSettings& view) : view_(&view) {}
    // One entry for each action asked, in order, with its arguments written into the text so that
    // a test can compare whole calls.
    std::vector<std::string> calls;
    bool panelShown = true;
    bool statisticsShown = false;
    // A plain member, so that a test can play a window that was started with room for a larger
    // flock.
    int limit = kWindowMaxFlyers;

    void loadConfiguration() override { calls.push_back("load"); }
    void saveConfiguration() override { calls.push_back("save"); }
    void startStop() override { calls.push_back("start/stop"); }
    void stepFlyerSize(int step) override { calls.push_back("flyer size " + std::to_string(step)); }
    void showTargetCount(int count) override {
        calls.push_back("count slider " + std::to_string(count));
    }
    int flyerLimit() const override { return limit; }
    void chooseFlyerColour() override {
        calls.push_back("flyer colour");
        // The command leaves the choosing to the window, and the check mark tests expect
        // CustomColour to be marked after it has run. The fake therefore has to change the view
        // itself, as an accepted dialog would.
        view_->flyerColour = FlyerColourChoice::Custom;
    }
    void editFlyerAttributes() override { calls.push_back("attributes"); }
    void editPredatorSettings() override { calls.push_back("predator settings"); }
    void toggleFullScreen() override { calls.push_back("full screen"); }
    void selectDisplayMode() override { calls.push_back("select mode"); }
    void setWindowSize(int width, int height, bool restoreMaximised) override {
        // The suffix tells the two size commands apart by more than their numbers: 800x600 asks
        // for a maximised window to be restored, 1024x768 does not.
        calls.push_back("size " + std::to_string(width) + "x" + std::to_string(height) +
                        (restoreMaximised ? " restored" : ""));
    }
    void toggleControlPanel() override {
        calls.push_back("panel");
        // The state really flips, because ShowControlPanel is tested as a switch and its mark must
        // change with every run.
        panelShown = !panelShown;
    }
    bool controlPanelShown() const override { return panelShown; }
    void toggleFlockStatistics() override {
        calls.push_back("statistics");
        statisticsShown = !statisticsShown;
    }
    bool flockStatisticsShown() const override { return statisticsShown; }
    void chooseBackgroundColour() override { calls.push_back("background"); }
    void showAbout() override { calls.push_back("about"); }
    void escape() override { calls.push_back("escape"); }
    void exit() override { calls.push_back("exit"); }

private:
    ViewSettings* view_;
};

// A scene, a camera and a fake window joined into the context that commands run on. The order of
// the members matters: each is built from references to ones above it, and the context comes last
// because it takes in the document, the camera control, the view and the window.
class Commands : public test::FlockFixture {
protected:
    test::FakePanel panel;
    Camera camera{ticks};
    CameraControl cameraControl{camera, doc, panel};
    ViewSettings view;
    FakeWindow window{view};
    CommandContext context{doc, cameraControl, view, window};

    void SetUp() override {
        // A fixed seed, set before the scene is built, gives every test the same start.
        doc.setSeedSource([] { return 3u; });
        doc.setUpScene();  // a flock to follow and a landscape to change
    }
    // Only for commands that have a check mark: the others hold a null `checked`, which must not
    // be called.
    bool checked(const Command& c) const { return c.checked(context); }
};

// Runs the whole table on one context, so the effects of earlier commands are still there for
// later ones. The slider's 21 is such a case: it is one more than a target of 20, so no command
// before AddFlyer may have changed the flock's target.
TEST_F(Commands, EveryCommandRunsOnTheDocumentTheCameraOrTheWindow) {
    // What the window is asked for; every other command acts on the document or the camera.
    const std::map<CommandId, std::string> windowCalls = {
        {CommandId::LoadConfiguration, "load"},
        {CommandId::SaveConfiguration, "save"},
        {CommandId::StartStop, "start/stop"},
        {CommandId::AddFlyer, "count slider 21"},
        {CommandId::LargerFlyers, "flyer size 5"},
        {CommandId::SmallerFlyers, "flyer size -5"},
        {CommandId::CustomColour, "flyer colour"},
        {CommandId::FlyerAttributes, "attributes"},
        {CommandId::PredatorSettings, "predator settings"},
        {CommandId::FullScreen, "full screen"},
        {CommandId::SelectMode, "select mode"},
        {CommandId::Window800x600, "size 800x600 restored"},
        {CommandId::Window1024x768, "size 1024x768"},
        {CommandId::ShowControlPanel, "panel"},
        {CommandId::FlockStatistics, "statistics"},
        {CommandId::BackgroundColour, "background"},
        {CommandId::About, "about"},
        {CommandId::Escape, "escape"},
        {CommandId::Exit, "exit"},
    };
    for (const Command& c : commandTable()) {
        // Cleared before each run, so the comparison sees this command's calls alone and also
        // catches a second, unexpected one.
        window.calls.clear();
        c.run(context);
        const auto call = windowCalls.find(c.id);
        // A command missing from the map must not call the window at all; RemoveFlyer, for one, is
        // held to that.
        const std::vector<std::string> expected = call == windowCalls.end()
                                                      ? std::vector<std::string>{}
                                                      : std::vector<std::string>{call->second};
        EXPECT_EQ(window.calls, expected) << c.text;
    }
}

/// The menus' runs of items between separators, each a list of commands.
void collectRuns(const std::vector<MenuEntry>& entries, std::vector<std::vector<CommandId>>& runs) {
    // Each level opens a run of its own, so a submenu's items never join those of its parent. The
    // entries A, B, separator, submenu {C}, D give {A, B}, {}, {C}, {D}; the empty runs do no
    // harm, as they yield no group to test.
    runs.emplace_back();
    for (const MenuEntry& e : entries) {
        if (e.kind == MenuEntry::Kind::Command) {
            runs.back().push_back(e.id);
        } else if (e.kind == MenuEntry::Kind::Separator) {
            runs.emplace_back();
        } else {
            collectRuns(e.entries, runs);
            // Closes the submenu's last run, or the parent's next item would be taken for one of
            // its group.
            runs.emplace_back();
        }
    }
}

/// The items that switch something on and off; every other marked item is one of a group.
const std::set<CommandId> kSwitches = {CommandId::WireframeOverlay,
                                       CommandId::AnimateSea,
                                       CommandId::ShowControlPanel,
                                       CommandId::FlockStatistics,
                                       CommandId::Cohesion,
                                       CommandId::Alignment,
                                       CommandId::Separation,
                                       CommandId::VFormation,
                                       CommandId::RandomBehaviour,
                                       CommandId::FixedSpeed,
                                       CommandId::ShowVFormationLines,
                                       CommandId::ShowLandAvoidance,
                                       CommandId::Orbit};

/// The landscape's shadings: the one in use, chosen again, hides the surface.
const std::set<CommandId> kHiddenWhenChosenAgain = {
    CommandId::LandscapeUnlitFlat, CommandId::LandscapeFlat, CommandId::LandscapeGouraud};

// Reads each mark before, after one run and after two, and expects one of three patterns. A switch
// flips and flips back, a shading is marked and then unmarked, and any other item stays marked
// however often it is chosen.
TEST_F(Commands, EachCheckMarkReadsTheStateItsCommandSets) {
    doc.hunt().addPredator();  // for Follow Predator to ride with
    int checkable = 0;
    for (const Command& c : commandTable()) {
        // Commands without a mark are passed over silently, which is why the number of those
        // checked is compared at the end.
        if (c.checked == nullptr) {
            continue;
        }
        ++checkable;
        const bool before = checked(c);
        c.run(context);
        const bool once = checked(c);
        c.run(context);
        const bool twice = checked(c);
        if (kSwitches.count(c.id) != 0) {
            // Compared with the mark before, not with true, since some switches start on, as
            // AnimateSea does.
            EXPECT_TRUE(once != before && twice == before) << c.text << " does not flip";
        } else if (kHiddenWhenChosenAgain.count(c.id) != 0) {
            // Holds only if the shading is not in use when its turn comes. A new scene starts with
            // LandscapeFlat marked, and choosing it then would hide the surface on the first run,
            // so a command earlier in the table must have changed that.
            EXPECT_TRUE(once && !twice) << c.text << " is not marked once chosen";
        } else {
            EXPECT_TRUE(once && twice) << c.text << " is not marked once chosen";
        }
    }
    // Fails when a command gains or loses its check mark, so that the change is noticed and its
    // kind of item is settled in the sets above.
    EXPECT_EQ(checkable, 43);
}

// Takes the groups from the menus themselves: the marked items between two separators, less the
// switches, exclude one another. An item put on the wrong side of a separator therefore fails
// here.
TEST_F(Commands, ChoosingAnItemOfAGroupUnmarksTheOthers) {
    doc.hunt().addPredator();  // for Follow Predator to ride with
    std::vector<std::vector<CommandId>> runs;
    collectRuns(menuBar(), runs);
    for (const std::vector<CommandId>& run : runs) {
        std::vector<const Command*> group;
        for (const CommandId id : run) {
            // Used without a null check, so every command in the menus must also be in the table.
            const Command* c = findCommand(id);
            if (c->checked != nullptr && kSwitches.count(id) == 0) {
                group.push_back(c);
            }
        }
        for (const Command* chosen : group) {
            chosen->run(context);
            for (const Command* other : group) {
                // Checks both halves of the rule at once: the chosen item must be marked and each
                // other item of its group must not be.
                EXPECT_EQ(checked(*other), other == chosen)
                    << other->text << " after " << chosen->text;
            }
        }
    }
}

TEST_F(Commands, GroupsShowOneChoice) {
    const auto run = [this](CommandId id) { findCommand(id)->run(context); };
    const auto marked = [this](CommandId id) { return checked(*findCommand(id)); };
    run(CommandId::Wireframe);
    EXPECT_TRUE(marked(CommandId::Wireframe));
    EXPECT_FALSE(marked(CommandId::GouraudShading));
    EXPECT_EQ(view.drawMode, DrawMode::Wireframe);

    run(CommandId::Chequered);
    EXPECT_TRUE(marked(CommandId::Chequered));
    EXPECT_FALSE(marked(CommandId::Coastline));
    EXPECT_EQ(doc.landscape()->style(), TerrainStyle::Chequered);

    run(CommandId::Yellow);
    EXPECT_TRUE(marked(CommandId::Yellow));
    EXPECT_FALSE(marked(CommandId::CustomColour));
    // Ties the menu item to its place in the table of colours: Yellow is the entry at index 1, so
    // reordering that table breaks this.
    EXPECT_EQ(view.flyerRgb, kNamedFlyerColours[1]);

    run(CommandId::ToBoid);
    EXPECT_TRUE(marked(CommandId::ToBoid));
    EXPECT_FALSE(marked(CommandId::ToLandscape));

    // Changed in the document directly, without the command, to show that the mark reads the
    // document's state and not a record of what was last chosen.
    doc.switches().cohesionOn = false;
    EXPECT_FALSE(marked(CommandId::Cohesion));
}

// Each case runs its commands on a new scene and then looks at every item in the list, so a mark
// that is on without being named in `checked` fails as surely as one that is missing.
TEST_F(Commands, LandscapeCheckMarksFollowTheLandscapesState) {
    using C = CommandId;
    const std::vector<C> items = {C::LandscapeNone, C::WireframeOverlay, C::LandscapeUnlitFlat,
                                  C::LandscapeFlat, C::LandscapeGouraud, C::Green,
                                  C::Chequered,     C::Coastline,        C::NoStructure,
                                  C::OneTower,      C::TwoTowers,        C::FourTowers,
                                  C::Pier,          C::AnimateSea};
    // In "outline only", LandscapeFlat is already in use, so choosing it hides the surface and the
    // mark of its style, Coastline, goes too. TwoTowers takes over from Pier, and AnimateSea, on
    // at the start, goes off. That leaves WireframeOverlay and TwoTowers. "None" shows that the
    // structure and the sea keep their marks while nothing is drawn.
    const struct {
        const char* what;
        std::vector<C> commands;
        std::vector<C> checked;
    } cases[] = {
        {"start, nothing drawn yet",
         {},
         {C::LandscapeNone, C::LandscapeFlat, C::Coastline, C::Pier, C::AnimateSea}},
        {"None", {C::LandscapeNone}, {C::LandscapeNone, C::Pier, C::AnimateSea}},
        {"outline only",
         {C::WireframeOverlay, C::LandscapeFlat, C::TwoTowers, C::AnimateSea},
         {C::WireframeOverlay, C::TwoTowers}},
        {"Gouraud chequers",
         {C::LandscapeGouraud, C::Chequered, C::NoStructure},
         {C::LandscapeGouraud, C::Chequered, C::NoStructure, C::AnimateSea}},
    };
    for (const auto& c : cases) {
        // A simulation for each case keeps one case's choices out of the next; the camera, view
        // and window are shared, as these items read the landscape.
        Simulation fresh(ticks);
        fresh.setSeedSource([] { return 3u; });
        fresh.setUpScene();
        CommandContext on{fresh, cameraControl, view, window};
        for (const C id : c.commands) {
            findCommand(id)->run(on);
        }
        // The first case gets no frame, because it describes the time before anything is built,
        // when LandscapeNone is marked beside the shading and style already chosen.
        if (!c.commands.empty()) {
            fresh.advanceFrame();  // a frame builds whatever is shown
        }
        for (const C item : items) {
            const bool want =
                std::find(c.checked.begin(), c.checked.end(), item) != c.checked.end();
            EXPECT_EQ(findCommand(item)->checked(on), want)
                << c.what << ": " << findCommand(item)->text;
        }
    }
}

// The scene is never set up here, so the simulation has no landscape. The commands must do
// nothing, their marks must read as off, and none of them may create a landscape as a side effect.
TEST_F(Commands, TheLandscapeMenuWaitsForTheLandscape) {
    Simulation fresh(ticks);
    CommandContext before{fresh, cameraControl, view, window};
    for (const CommandId id : {CommandId::LandscapeNone, CommandId::Green, CommandId::Pier,
                               CommandId::RandomizeHeightmap, CommandId::AnimateSea}) {
        const Command& c = *findCommand(id);
        c.run(before);  // nothing to change, and no crash
        if (c.checked != nullptr) {
            EXPECT_FALSE(c.checked(before)) << c.text;
        }
    }
    EXPECT_EQ(fresh.landscape(), nullptr);
}

TEST_F(Commands, AddAndRemoveKeepTheFlockWithinTheWindowsLimits) {
    const Command& add = *findCommand(CommandId::AddFlyer);
    const Command& remove = *findCommand(CommandId::RemoveFlyer);
    // The seed's window, and one started with a larger flock.
    for (const int limit : {kWindowMaxFlyers, Simulation::kMaxHeadlessFlyers}) {
        window.limit = limit;
        // One short of the limit, so the first add reaches it and the second has to leave the
        // target where it is.
        doc.setTargetCount(limit - 1);
        add.run(context);
        EXPECT_EQ(doc.targetCount(), limit);
        add.run(context);
        EXPECT_EQ(doc.targetCount(), limit);
    }
    doc.setTargetCount(0);
    remove.run(context);
    EXPECT_EQ(doc.targetCount(), 0);
    // The adds in the loop were recorded too and would spoil the exact comparison below.
    window.calls.clear();
    add.run(context);
    EXPECT_EQ(doc.targetCount(), 1);
    // The slider shows the new size at once, though the flock has not grown yet.
    EXPECT_EQ(window.calls, std::vector<std::string>{"count slider 1"});
}

TEST_F(Commands, PredatorsComeAndGoUpToTheirLimit) {
    const Command& add = *findCommand(CommandId::AddPredator);
    const Command& remove = *findCommand(CommandId::RemovePredator);
    // Three tries more than there is room for; the extra ones must be ignored and not counted, or
    // the removals below would not end at zero.
    for (int i = 0; i < Hunt::kMaxPredators + 3; ++i) {
        add.run(context);
    }
    EXPECT_EQ(doc.hunt().predatorCount(), Hunt::kMaxPredators);
    for (int i = 0; i < Hunt::kMaxPredators + 3; ++i) {
        remove.run(context);  // none left to take: nothing happens
    }
    EXPECT_EQ(doc.hunt().predatorCount(), 0);
}

// Follows the camera through a removal that does not concern it and one that does. Predators leave
// from the end, so with three of them the first removal takes number 3 and the second takes number
// 2, the one being followed.
TEST_F(Commands, RemovingTheFollowedPredatorTakesTheCameraBackToTheLandscape) {
    const auto run = [this](CommandId id) { findCommand(id)->run(context); };
    const auto marked = [this](CommandId id) { return checked(*findCommand(id)); };
    run(CommandId::FollowPredator);  // nobody to follow
    EXPECT_EQ(cameraControl.cameraMode(), CameraMode::Landscape);
    for (int i = 0; i < 3; ++i) {
        run(CommandId::AddPredator);
    }
    EXPECT_FALSE(marked(CommandId::FollowPredator));
    run(CommandId::FollowPredator);
    // The second run moves on to the next predator. The panel counts from one and predator() from
    // zero, so "Predator 2" is predator(1).
    run(CommandId::FollowPredator);
    ASSERT_EQ(panel.target, "Camera On: Predator 2");
    EXPECT_TRUE(marked(CommandId::FollowPredator));
    EXPECT_FALSE(marked(CommandId::ToLandscape));
    run(CommandId::RemovePredator);  // predator 3 goes: the camera stays with predator 2
    // Compares addresses, not places: the camera must still point at the position inside that very
    // predator after another has gone.
    EXPECT_EQ(camera.followed(), &doc.hunt().predator(1).position);
    run(CommandId::RemovePredator);
    // Predator 1 is still there, yet the camera returns to the landscape instead of moving on to
    // it.
    EXPECT_EQ(cameraControl.cameraMode(), CameraMode::Landscape);
    EXPECT_FALSE(camera.isFollowing());
    EXPECT_EQ(panel.target, "Camera On: Landscape");
    EXPECT_FALSE(marked(CommandId::FollowPredator));
}

// Releases a gust from several views and checks its speed, direction and length in time. Each
// round ends with the wind gone, so the next one starts in still air.
TEST_F(Commands, AGustBlowsForFiveSecondsAlongWhereTheCameraLooks) {
    const struct {
        const char* view;
        void (CameraControl::*place)();
    } views[] = {
        {"from above", &CameraControl::viewFromAbove},
        {"north", &CameraControl::viewNorth},
        {"east", &CameraControl::viewEast},
        {"west", &CameraControl::viewWest},
        {"on a flyer", &CameraControl::followFlyer},
    };
    const Point3 somewhere{300.0f, 20.0f, -700.0f};
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        (cameraControl.*v.place)();
        if (v.place == &CameraControl::followFlyer) {
            cameraControl.stepRotation(30);  // off the straight lines
        }
        ticks.advanceSeconds(1.0);
        findCommand(CommandId::ReleaseGust)->run(context);
        // Read before the frame moves anything, so it is the direction the gust was released with.
        // It is divided by its length because only the way matters: a unit direction of (0.6, 0,
        // 0.8) expects a wind of (90, 0, 120), whose length is 150.
        const Point3 looking = camera.direction() * (1.0f / camera.direction().length());
        doc.advanceFrame();
        ASSERT_TRUE(doc.hunt().windBlows());
        const Point3 wind = doc.hunt().windAt(somewhere);
        EXPECT_NEAR(wind.length(), 150.0f, 0.01f);
        EXPECT_NEAR(wind.x, 150.0f * looking.x, 0.05f);
        EXPECT_NEAR(wind.y, 150.0f * looking.y, 0.05f);
        EXPECT_NEAR(wind.z, 150.0f * looking.z, 0.05f);
        // The two steps close in on the five seconds from both sides: the wind still blows 4.9
        // seconds after the release and has stopped at 5.1. The frame after each step is what lets
        // the hunt see the new time.
        ticks.advanceSeconds(4.9);
        doc.advanceFrame();
        EXPECT_TRUE(doc.hunt().windBlows());
        ticks.advanceSeconds(0.2);
        doc.advanceFrame();
        EXPECT_FALSE(doc.hunt().windBlows());
    }
}

}  // namespace
}  // namespace volarium
