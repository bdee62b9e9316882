#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/flyer_shape.h"
#include "camera/camera_start.h"
#include "config/load_configuration.h"
#include "files/file_result.h"
#include "land/landscape_types.h"
#include "sim/flyer_attributes.h"
#include "sim/gust.h"
#include "sim/hunt_settings.h"

namespace volarium {

class Landscape;
class Simulation;

/// Whether the program opens its window or flies the flock without one.
enum class RunMode { Window, Headless };

/// Everything a command line asks of a run, in either mode.
struct RunOptions {
    RunMode mode = RunMode::Window;
    std::uint32_t seed = 0;  ///< random seed; the time in seconds when not given
    bool seedGiven = false;
    int flyers = 20;                ///< flock size at set-up, 0..9999
    long long frames = 600;         ///< idle passes to run
    bool framesGiven = false;       ///< the window quits after `frames` only when told to
    double dt = 1.0 / 60.0;         ///< simulated seconds per frame (headless)
    std::string loadPath;           ///< configuration applied right after set-up
    std::string savePath;           ///< configuration written after the last frame (headless)
    std::string statsPath;          ///< CSV statistics; "-" for standard output (headless)
    std::string chartPath;          ///< the statistics drawn as a .png or .svg chart (headless)
    std::string trajectoriesPath;   ///< every flyer at sampled frames; "-" for standard output
    long long trajectoryEvery = 1;  ///< frames between trajectory samples, 1 or more
    bool trajectoryEveryGiven = false;
    std::string summaryPath;      ///< one CSV row appended per run, for sweeps (headless)
    std::string stateHashPath;    ///< the flock's state hash after the last frame; "-" (headless)
    std::string screenshotPath;   ///< the last frame's picture, as PNG (both modes)
    bool showStatistics = false;  ///< the Flock Statistics window opens at start (window)
    FlyerAttributes attributes;   ///< after the dialog's limits
    BehaviourSwitches switches;
    MeshType meshType = MeshType::SmallBird;  ///< the flyers' shape

    // Landscape settings, applied as the Landscape menu would after set-up.
    std::optional<TerrainStyle> style;
    std::optional<ShadingMode> shading;
    bool drawNothing = false;
    std::optional<bool> wireframe;
    std::optional<StructureLayout> structure;
    std::optional<bool> animateSea;
    enum class Heights { Generated, Randomized, Flattened } heights = Heights::Generated;

    // The hunt: predators, the flock's fright and gusts (both modes).
    int predators = 0;         ///< released at `predatorsAt`, 0..Hunt::kMaxPredators
    double predatorsAt = 0.0;  ///< simulated seconds; 0 for at once
    HuntSettings hunt;         ///< within kHuntFields' limits
    std::vector<Gust> gusts;   ///< in the order given
    std::string eventsPath;    ///< the hunt's events as CSV; "-" for standard output (headless)

    // Pictures of the flock: without a window they are drawn offscreen; the camera starts both.
    std::string videoPath;     ///< a film of the run, .mp4 (H.264) or .webm (VP9) (headless)
    long long videoEvery = 1;  ///< frames flown per frame filmed, 1 or more
    bool videoEveryGiven = false;
    double videoFps = 0.0;  ///< the film's frames per second; 0: simulated time at real speed
    int viewWidth = 1280;   ///< the pictures' width in pixels (headless)
    int viewHeight = 720;   ///< the pictures' height in pixels (headless)
    CameraStart camera;
    DrawMode drawMode = DrawMode::Gouraud;  ///< how the flyers are drawn (both modes)
    /// Every flyer's number shown or none; unset: the window's hovered flyer, none without one.
    std::optional<bool> numbers;

    /// True when the run has predators or gusts: its outputs then measure them.
    bool hasHunt() const { return predators > 0 || !gusts.empty(); }
};

/// The picture formats --chart writes.
enum class ChartFormat { Png, Svg };

/// The film formats --video writes.
enum class VideoFormat { Mp4, WebM };

/// The format a film's name asks for by its extension (.mp4, .webm), in any case; none for
/// another.
std::optional<VideoFormat> videoFormatOf(const std::string& path);

/// Whether a picture's name ends in .png, in any case.
bool namesPng(const std::string& path);

/// The film's frames per second: --video-fps, or as many as make simulated time run at real
/// speed (one filmed frame every `videoEvery` steps of `dt`).
double filmFramesPerSecond(const RunOptions& options);

/// A picture's size in pixels.
struct PictureSize {
    int width = 0;
    int height = 0;
    long long pixels() const { return static_cast<long long>(width) * height; }
};

/// The largest film of `format`, in pixels (of any shape): what its encoder keeps, with the run
/// that draws it, within 1 GB of memory.
PictureSize largestFilm(VideoFormat format);

/// The largest flock the window flies unless --flyers starts it with a larger one; a run
/// without a window flies up to Simulation::kMaxHeadlessFlyers.
inline constexpr int kWindowMaxFlyers = 200;

/// The largest flock the window started with these options flies (the most its flock-size slider
/// and Add Flyer reach): kWindowMaxFlyers, or the larger flock --flyers asked for.
int windowFlyerLimit(const RunOptions& options);

/// What a chart that cannot be written says it could not do, after the file's name.
inline constexpr std::string_view kCannotDrawChart = "cannot write the chart";

/// What a screenshot that cannot be written says it could not do, after the file's name.
inline constexpr std::string_view kCannotSaveScreenshot = "cannot save the screenshot";

/// The format a chart file's name asks for by its extension, in any case; none for another.
std::optional<ChartFormat> chartFormatOf(const std::string& path);

/// Readies a document for its scene set-up as the options say: the seed (the time in seconds
/// when none was given, which is then written into `options`), the flight attributes, the
/// behaviour switches, the flyers' shape and the flock size; the hunt's settings, its predators
/// (released at `predatorsAt`, or at the first frame) and its gusts.
void applySceneOptions(RunOptions& options, Simulation& doc);

/// Sets the landscape as the Landscape menu would leave it for these options, whatever it was.
void applyLandscapeOptions(const RunOptions& options, Landscape& land);

/// Completes a document just set up: the landscape settings, then the configuration to load,
/// if any, with `extra` saying what becomes of records beyond the flock. A file that does not
/// read well changes nothing and is reported.
[[nodiscard]] FileResult applyOptionsAfterSetUp(const RunOptions& options, Simulation& doc,
                                                ExtraRecords extra);

/// One setting of a run in the options' own words: "cohesion", "on".
struct Setting {
    std::string name;
    std::string value;
    bool operator==(const Setting&) const = default;
};

/// The run's seed and every setting that shapes the flock, in a fixed order; "load" is empty when
/// no configuration is loaded. A run with predators or gusts has the hunt's settings at the end
/// (huntSettingsOf); one without has none of them.
std::vector<Setting> settingsOf(const RunOptions& options);

/// The hunt's settings in the options' own words: the predators, their release time, every
/// kHuntFields number, the target, the pursuit, the reaction and the gusts; what settingsOf adds
/// for a run with predators or gusts.
std::vector<Setting> huntSettingsOf(const RunOptions& options);

/// A gust as --gust takes it: "AT,DURATION,SPEED,HEADING[,CLIMB[,X,Y,Z,RADIUS]]", each number in
/// its shortest form.
std::string gustText(const Gust& gust);

/// A gust as --gust takes it, each number written by `number` (called with a float or a double):
/// the climb only when it is not 0 or the gust is local, the centre and radius only when local.
template <typename NumberWriter>
std::string gustText(const Gust& g, NumberWriter number) {
    std::string line =
        number(g.at) + "," + number(g.duration) + "," + number(g.speed) + "," + number(g.heading);
    if (g.climb != 0.0f || g.local) {
        line += "," + number(g.climb);
    }
    if (g.local) {
        line += "," + number(g.centre.x) + "," + number(g.centre.y) + "," + number(g.centre.z) +
                "," + number(g.radius);
    }
    return line;
}

/// One line naming the run's seed and every setting ("seed=7 flyers=20 ..."; "load" only when
/// given), for the statistics header.
std::string describeSettings(const RunOptions& options);

/// The landscape's settings in the options' own words: landscape, shading, wireframe, structure
/// and animate-sea.
std::vector<Setting> landscapeSettingsOf(const Landscape& land);

/// A setting's value as the settings line and the summary write it: as it is when it holds only
/// printable characters other than space, comma, "#", quote and backslash (or nothing);
/// otherwise in double quotes, with a quote doubled as CSV doubles it, a backslash doubled and
/// a control character written \n, \r, \t or \xHH, so the value never breaks its line.
std::string quotedValue(const std::string& value);

/// Settings as one line: "name=value" apart by spaces, each value as quotedValue writes it.
std::string describe(const std::vector<Setting>& settings);

}  // namespace volarium
