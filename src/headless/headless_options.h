#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/file_result.h"
#include "config/load_configuration.h"
#include "land/landscape_types.h"
#include "sim/flyer_attributes.h"
#include "sim/scene_renderer.h"

namespace volarium {

class Landscape;
class Simulation;

/// Everything a headless run is told on its command line.
struct HeadlessOptions {
    std::uint32_t seed = 0;  ///< random seed; the time in seconds when not given
    bool seedGiven = false;
    int flyers = 20;             ///< flock size at set-up, 0..9999 (0..200 in the window)
    long long frames = 600;      ///< idle passes to run
    double dt = 1.0 / 60.0;      ///< simulated seconds per frame
    std::string loadPath;        ///< configuration applied right after set-up
    std::string savePath;        ///< configuration written after the last frame
    std::string statsPath;       ///< CSV statistics; "-" for standard output
    FlyerAttributes attributes;  ///< after the dialog's limits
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

    bool help = false;
};

/// The result of reading a command line: options, or one line saying what is wrong.
struct ParsedOptions {
    HeadlessOptions options;
    std::string error;  ///< empty when the line was understood
};

/// Reads the arguments after the program name. "--headless" is accepted and ignored.
ParsedOptions parseHeadlessOptions(const std::vector<std::string>& args);

/// Readies a document for its scene set-up as the options say: the seed (the time in seconds
/// when none was given, which is then written into `options`), the flight attributes, the
/// behaviour switches, the flyers' shape and the flock size.
void applySceneOptions(HeadlessOptions& options, Simulation& doc);

/// Sets the landscape as the Landscape menu would leave it for these options, whatever it was.
void applyLandscapeOptions(const HeadlessOptions& options, Landscape& land);

/// Completes a document just set up: the landscape settings, then the configuration to load,
/// if any, with `extra` saying what becomes of records beyond the flock. A file that does not
/// read well changes nothing and is reported.
[[nodiscard]] FileResult applyOptionsAfterSetUp(const HeadlessOptions& options, Simulation& doc,
                                                ExtraRecords extra);

/// The --help text.
std::string headlessUsage();

/// One line naming the run's seed and every setting, for the statistics header.
std::string describeSettings(const HeadlessOptions& options);

/// The landscape's settings in the options' own words ("landscape=coastline shading=flat ...").
std::string describeLandscape(TerrainStyle style, bool drawSolid, bool drawWireframe,
                              ShadingMode shading, StructureLayout structure, bool animateSea);

}  // namespace volarium
