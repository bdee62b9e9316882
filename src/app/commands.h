#pragma once

#include <string_view>
#include <vector>

namespace volarium {

class CameraControl;
class Simulation;
struct ViewSettings;

/// Every command of the menus and keys, by the number it has always had.
enum class CommandId : int {
    LoadConfiguration = 40010,
    SaveConfiguration = 40011,
    StartStop = 40012,
    ToLandscape = 40020,
    ToBoid = 40021,
    LookFromAbove = 40022,
    LookNorth = 40023,
    LookEast = 40024,
    LookSouth = 40025,
    LookWest = 40026,
    Orbit = 40027,
    NearerCamera = 40030,
    FartherCamera = 40031,
    RaiseCamera = 40032,
    LowerCamera = 40033,
    TurnCameraLeft = 40034,
    TurnCameraRight = 40035,
    CentreRotation = 40036,
    ChangeView = 40037,
    PreviousBoid = 40038,
    NextBoid = 40039,
    Points = 40040,
    Wireframe = 40041,
    UnlitFlatShading = 40042,
    FlatShading = 40043,
    GouraudShading = 40044,
    AddFlyer = 40045,
    RemoveFlyer = 40046,
    LargerFlyers = 40047,
    SmallerFlyers = 40048,
    FullNumbering = 40049,
    MouseOverNumbering = 40050,
    NoNumbering = 40051,
    Tetrahedron = 40052,
    SmallBird = 40053,
    AnimatedBird = 40054,
    White = 40055,
    Yellow = 40056,
    Pink = 40057,
    CustomColour = 40058,
    LandscapeNone = 40060,
    WireframeOverlay = 40061,
    LandscapeUnlitFlat = 40062,
    LandscapeFlat = 40063,
    LandscapeGouraud = 40064,
    Green = 40065,
    Chequered = 40066,
    Coastline = 40067,
    NoStructure = 40068,
    OneTower = 40069,
    TwoTowers = 40070,
    FourTowers = 40071,
    Pier = 40072,
    RandomizeHeightmap = 40073,
    FlattenHeightmap = 40074,
    AnimateSea = 40075,
    Cohesion = 40080,
    Alignment = 40081,
    Separation = 40082,
    VFormation = 40083,
    RandomBehaviour = 40084,
    FixedSpeed = 40085,
    ShowVFormationLines = 40086,
    ShowLandAvoidance = 40087,
    FlyerAttributes = 40088,
    FullScreen = 40090,
    SelectMode = 40091,
    Window800x600 = 40092,
    Window1024x768 = 40093,
    ShowControlPanel = 40094,
    BackgroundColour = 40095,
    FlockStatistics = 40096,
    About = 40099,
    AddPredator = 40200,
    RemovePredator = 40201,
    ReleaseGust = 40202,
    FollowPredator = 40203,
    PredatorSettings = 40204,
    Escape = 40300,
    Exit = 57665,
};

/// What only the window can do for a command: its dialogs, the control panel's buttons and the
/// window's own size and screen. Each dialog keeps its own rule (the render thread drawing behind
/// it, or the simulation paused, and none over a full screen).
class WindowActions {
public:
    virtual ~WindowActions() = default;
    virtual void loadConfiguration() = 0;
    virtual void saveConfiguration() = 0;
    /// The control panel's Start/Stop button.
    virtual void startStop() = 0;
    /// Moves the flyer-size slider by `step` and applies it.
    virtual void stepFlyerSize(int step) = 0;
    /// Puts the flock-size slider at `count`, the size just asked for, without acting on it.
    virtual void showTargetCount(int count) = 0;
    /// The largest flock the window flies: Add Flyer stops there, as the flock-size slider does.
    virtual int flyerLimit() const = 0;
    virtual void chooseFlyerColour() = 0;
    virtual void editFlyerAttributes() = 0;
    virtual void editPredatorSettings() = 0;
    virtual void toggleFullScreen() = 0;
    virtual void selectDisplayMode() = 0;
    /// The window's outer size, outside full screen; `restoreMaximised` first restores a
    /// maximised window.
    virtual void setWindowSize(int width, int height, bool restoreMaximised) = 0;
    virtual void toggleControlPanel() = 0;
    virtual bool controlPanelShown() const = 0;
    virtual void chooseBackgroundColour() = 0;
    /// Opens the live chart of the flock's statistics, or closes it.
    virtual void toggleFlockStatistics() = 0;
    virtual bool flockStatisticsShown() const = 0;
    virtual void showAbout() = 0;
    /// Esc: leaves full screen, or closes the window.
    virtual void escape() = 0;
    virtual void exit() = 0;
};

/// What the commands act on.
struct CommandContext {
    Simulation& doc;
    CameraControl& camera;
    ViewSettings& view;
    WindowActions& window;
};

/// One command: its menu text (with mnemonic, and the key's name after a tab), its key in Qt's
/// portable key text ("Shift+F5", "Num+/"; empty when it has none), what it runs, the rule of its
/// check mark (none for a command that shows no mark) and the rule that enables it (none for a
/// command that is always enabled: only one that could do nothing at all has one).
struct Command {
    CommandId id;
    std::string_view text;
    std::string_view key;
    void (*run)(CommandContext& context);
    bool (*checked)(const CommandContext& context) = nullptr;
    bool (*enabled)(const CommandContext& context) = nullptr;
};

/// Every command, in id order. Esc has a key and no menu item; Exit has a menu item and no key of
/// its own.
const std::vector<Command>& commandTable();
/// The command with this id, or none.
const Command* findCommand(CommandId id);

}  // namespace volarium
