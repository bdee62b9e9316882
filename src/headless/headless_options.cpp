/*
 * Reads command-line words into an options record, tells the settings back as text and applies
 * them to a simulation. A single table pairs each option name with its value hint, its help and a
 * function that checks and stores the value; the parser and the help text both walk that table.
 * The word maps serve in both directions, from word to value when reading and back when
 * describing. Order matters: parse, apply the scene options, which fix the seed, and only then
 * describe the settings; the landscape options and the configuration file need a simulation that
 * has its landscape.
 */
#include "headless/headless_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <functional>
#include <map>
#include <sstream>

#include "config/load_configuration.h"
#include "land/landscape.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

// Strict number reading: the whole text must be the number, and it must be finite.
bool readWhole(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Reading stops at the first character that does not fit, so for 12x the end is not reached
    // and the text is refused. A leading plus or space and a value too large for long long fail as
    // well.
    return ec == std::errc() && ptr == end && !text.empty();
}

bool readReal(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The number reader accepts the words inf and nan; the finite check turns them away. 1e-3 is
    // accepted.
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

bool readSwitch(const std::string& text, bool& out) {
    if (text == "on") {
        out = true;
    } else if (text == "off") {
        out = false;
    } else {
        return false;
    }
    return true;
}

template <typename Enum>
bool readChoice(const std::string& text, const std::map<std::string, Enum>& choices, Enum& out) {
    const auto it = choices.find(text);
    if (it == choices.end()) {
        return false;
    }
    out = it->second;
    return true;
}

template <typename Enum>
std::string namesOf(const std::map<std::string, Enum>& choices) {
    std::string names;
    // A map is walked in key order, so the words come out sorted and not as written below: the
    // meshes give animated-bird|small-bird|tetrahedron.
    for (const auto& [name, value] : choices) {
        names += (names.empty() ? "" : "|") + name;
    }
    return names;
}

const std::map<std::string, TerrainStyle> kStyles = {{"green", TerrainStyle::Green},
                                                     {"chequered", TerrainStyle::Chequered},
                                                     {"coastline", TerrainStyle::Coastline}};
const std::map<std::string, ShadingMode> kShadings = {{"unlit", ShadingMode::UnlitFlat},
                                                      {"flat", ShadingMode::Flat},
                                                      {"gouraud", ShadingMode::Gouraud}};
const std::map<std::string, StructureLayout> kStructures = {
    {"none", StructureLayout::None},
    {"one-tower", StructureLayout::OneTower},
    {"two-towers", StructureLayout::TwoTowers},
    {"four-towers", StructureLayout::FourTowers},
    {"pier", StructureLayout::Pier}};
const std::map<std::string, MeshType> kMeshes = {{"tetrahedron", MeshType::Tetrahedron},
                                                 {"small-bird", MeshType::SmallBird},
                                                 {"animated-bird", MeshType::AnimatedBird}};
const std::map<std::string, HeadlessOptions::Heights> kHeights = {
    {"random", HeadlessOptions::Heights::Randomized},
    {"flat", HeadlessOptions::Heights::Flattened}};

// One row of the option table. The value name tells the parser whether a value must follow, and it
// is also shown in the help and in errors.
struct Option {
    std::string valueName;  ///< empty for a flag
    std::string help;
    /// Stores the value; false when it is not acceptable.
    std::function<bool(HeadlessOptions&, const std::string&)> apply;
};

// The pointer to member picks the switch, so one maker serves all the behaviour switches; the
// function keeps a copy of it and writes into whichever record it is given.
Option switchOption(bool BehaviourSwitches::*field, const std::string& help) {
    return {"on|off", help, [field](HeadlessOptions& o, const std::string& v) {
                return readSwitch(v, o.switches.*field);
            }};
}

Option attributeOption(float FlyerAttributes::*field, const std::string& help) {
    return {"X", help, [field](HeadlessOptions& o, const std::string& v) {
                double x = 0;
                // Ranges are not checked here: the limits are applied to the attributes together
                // after parsing, so an out-of-range number is no error at this point.
                if (!readReal(v, x)) {
                    return false;
                }
                o.attributes.*field = static_cast<float>(x);
                return true;
            }};
}

/// Every option in the order --help lists them.
const std::vector<std::pair<std::string, Option>>& optionTable() {
    using S = BehaviourSwitches;
    using A = FlyerAttributes;
    // Built once, on the first call, and kept, so the references the parser and the help take into
    // it stay valid.
    static const std::vector<std::pair<std::string, Option>> table = {
        {"--help",
         {"", "show this help and exit",
          [](HeadlessOptions& o, const std::string&) {
              o.help = true;
              return true;
          }}},
        {"--headless",
         {"", "run without a window", [](HeadlessOptions&, const std::string&) { return true; }}},
        {"--seed",
         {"N", "random seed, 0..4294967295 (default: the time in seconds)",
          [](HeadlessOptions& o, const std::string& v) {
              // Read into a wider type first, so that -1 or 4294967296 is seen and refused before
              // the cast to 32 bits could wrap it.
              long long n = 0;
              if (!readWhole(v, n) || n < 0 || n > 4294967295LL) {
                  return false;
              }
              o.seed = static_cast<std::uint32_t>(n);
              // Tells a given seed of 0 from no seed at all, which is replaced by the time when
              // the scene options are applied.
              o.seedGiven = true;
              return true;
          }}},
        {"--flyers",
         {"N", "flyers at set-up, 0..9999, in the window 0..200 (default 20)",
          [](HeadlessOptions& o, const std::string& v) {
              long long n = 0;
              if (!readWhole(v, n) || n < 0 || n > Simulation::kMaxHeadlessFlyers) {
                  return false;
              }
              o.flyers = static_cast<int>(n);
              return true;
          }}},
        {"--frames",
         {"N", "frames to run, 0 or more (default 600)",
          [](HeadlessOptions& o, const std::string& v) {
              return readWhole(v, o.frames) && o.frames >= 0;
          }}},
        {"--dt",
         {"SECONDS", "simulated time per frame, above 0 and at most 60 (default 1/60)",
          [](HeadlessOptions& o, const std::string& v) {
              return readReal(v, o.dt) && o.dt > 0.0 && o.dt <= 60.0;
          }}},
        {"--load",
         {"FILE", "apply this configuration right after set-up (headless: all its flyers)",
          [](HeadlessOptions& o, const std::string& v) {
              o.loadPath = v;
              // Empty text comes from --load= and is refused, since an empty path later stands for
              // no file to load.
              return !v.empty();
          }}},
        {"--save",
         {"FILE", "save the configuration after the last frame (.ini appended if missing)",
          [](HeadlessOptions& o, const std::string& v) {
              o.savePath = v;
              return !v.empty();
          }}},
        {"--stats",
         {"FILE|-", "write flock statistics as CSV, one row per simulated second",
          [](HeadlessOptions& o, const std::string& v) {
              o.statsPath = v;
              return !v.empty();
          }}},
        {"--cohesion", switchOption(&S::cohesionOn, "Cohesion (default on)")},
        {"--alignment", switchOption(&S::alignmentOn, "Alignment (default on)")},
        {"--separation", switchOption(&S::separationOn, "Separation (default on)")},
        {"--v-formation", switchOption(&S::vFormationOn, "V-Formation Forming (default off)")},
        {"--random", switchOption(&S::randomOn, "Random Behaviour (default off)")},
        {"--fixed-speed", switchOption(&S::fixedSpeed, "Fixed Speed (default off)")},
        {"--v-formation-lines",
         switchOption(&S::showVFormationLines, "Show V-Formation Lines (default on)")},
        {"--land-avoidance-lines",
         switchOption(&S::showLandAvoidance, "Show Land Avoidance (default off)")},
        {"--acceleration-rate", attributeOption(&A::accelerationRate, "per second, 0.1..10 (2)")},
        {"--angle-of-vision", attributeOption(&A::angleOfVision, "degrees, 0..180 (90)")},
        {"--collision-distance", attributeOption(&A::collisionDistance, "0..500 (50)")},
        {"--flock-forming-distance", attributeOption(&A::flockFormingDistance, "0..10000 (300)")},
        {"--flocking-radius", attributeOption(&A::flockingRadius, "0..10000 (150)")},
        {"--maximum-speed", attributeOption(&A::maximumSpeed, "0..10000 (300)")},
        {"--minimum-speed", attributeOption(&A::minimumSpeed, "0..maximum speed (150)")},
        {"--range-of-flock-headings",
         attributeOption(&A::rangeOfFlockHeadings, "degrees, 0..180 (60)")},
        {"--wing-strokes-per-second", attributeOption(&A::wingStrokesPerSecond, "0..10 (1.5)")},
        {"--mesh",
         {namesOf(kMeshes), "the flyers' shape (small-bird)",
          [](HeadlessOptions& o, const std::string& v) {
              return readChoice(v, kMeshes, o.meshType);
          }}},
        {"--landscape",
         {namesOf(kStyles) + "|none", "landscape style, or none drawn (coastline)",
          [](HeadlessOptions& o, const std::string& v) {
              // The word none has no style value, so it is kept as a separate mark. An earlier
              // style stays stored beside it and is still selected, but the mark is acted on last.
              if (v == "none") {
                  o.drawNothing = true;
                  return true;
              }
              TerrainStyle s{};
              // The last --landscape wins: a style given after none clears the mark again.
              o.drawNothing = false;
              // Reads into a local because the stored style is optional and must stay unset unless
              // a valid word came; the comma expression stores it and yields true.
              return readChoice(v, kStyles, s) && (o.style = s, true);
          }}},
        {"--shading",
         {namesOf(kShadings), "landscape shading (flat)",
          [](HeadlessOptions& o, const std::string& v) {
              ShadingMode m{};
              return readChoice(v, kShadings, m) && (o.shading = m, true);
          }}},
        {"--wireframe",
         {"on|off", "landscape wireframe overlay (off)",
          [](HeadlessOptions& o, const std::string& v) {
              bool on = false;
              return readSwitch(v, on) && (o.wireframe = on, true);
          }}},
        {"--structure",
         {namesOf(kStructures), "towers or pier (pier)",
          [](HeadlessOptions& o, const std::string& v) {
              StructureLayout s{};
              return readChoice(v, kStructures, s) && (o.structure = s, true);
          }}},
        {"--animate-sea",
         {"on|off", "coastline sea animation (on)",
          [](HeadlessOptions& o, const std::string& v) {
              bool on = false;
              return readSwitch(v, on) && (o.animateSea = on, true);
          }}},
        {"--heights",
         {namesOf(kHeights), "randomize or flatten the heightmap after set-up",
          [](HeadlessOptions& o, const std::string& v) {
              return readChoice(v, kHeights, o.heights);
          }}},
    };
    return table;
}

}  // namespace

// Works through the words from left to right and stops at the first error, leaving its text in the
// result; a repeated option overwrites what it stored before.
ParsedOptions parseHeadlessOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    const auto& table = optionTable();
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign only, so --load=a=b.ini gives the value a=b.ini. Words
        // without the leading dashes are not split and fail the lookup whole.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&](const auto& entry) { return entry.first == name; });
        if (it == table.end()) {
            result.error = "unknown option '" + args[i] + "' (see --help)";
            return result;
        }
        const Option& option = it->second;
        if (option.valueName.empty()) {
            if (inlineValue) {
                result.error = name + " takes no value";
                return result;
            }
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value: " + option.valueName;
                return result;
            }
            // The next word is taken as it stands, even if it begins with a dash, which lets
            // --stats - through. The index moves past it so that it is not read as an option.
            value = args[++i];
        }
        if (!option.apply(result.options, value)) {
            result.error =
                name + ": '" + value + "' is not " + option.valueName + " (" + option.help + ")";
            return result;
        }
    }
    // After the loop, so the limits see the final attributes whatever the order of the options;
    // the minimum speed's range, for one, depends on the maximum. The early returns above skip
    // this step.
    applyAttributeLimits(result.options.attributes);
    return result;
}

std::string headlessUsage() {
    std::ostringstream out;
    out << "Usage: volarium --headless [OPTION]...\n"
           "Flies the flock without a window on a simulated clock: the same seed and options\n"
           "give the same flock on every run.\n\nOptions:\n";
    for (const auto& [name, option] : optionTable()) {
        std::string left = "  " + name + (option.valueName.empty() ? "" : " " + option.valueName);
        // Descriptions begin 34 characters in. The --seed entry has 10 characters and gets 24
        // spaces; the --structure entry with its words has 56, so its description moves to the
        // next line behind 34 spaces.
        if (left.size() < 34) {
            left.resize(34, ' ');
        } else {
            left += "\n" + std::string(34, ' ');
        }
        out << left << option.help << "\n";
    }
    out << "\nA summary line ends every run. Statistics columns are described in the README.\n"
           "\nWithout --headless, Volarium opens its window and takes the same options except\n"
           "--dt, --save and --stats; there --frames N quits after N frames and prints the frame\n"
           "rate, and --screenshot FILE.png saves the window just before quitting.\n";
    return out.str();
}

namespace {

/// The option word of a value, from the same table the options are read with.
template <typename Enum>
std::string nameOf(const std::map<std::string, Enum>& choices, Enum value) {
    for (const auto& [name, v] : choices) {
        if (v == value) {
            return name;
        }
    }
    return "?";
}

}  // namespace

std::string describeLandscape(TerrainStyle style, bool drawSolid, bool drawWireframe,
                              ShadingMode shading, StructureLayout structure, bool animateSea) {
    const auto onOff = [](bool b) { return b ? "on" : "off"; };
    // The solid surface decides the first word: with it on, the style is named even when the
    // wireframe is drawn too; with it off, the word is wireframe or, with that off as well, none.
    return "landscape=" +
           (drawSolid       ? nameOf(kStyles, style)
            : drawWireframe ? "wireframe"
                            : "none") +
           " shading=" + nameOf(kShadings, shading) + " wireframe=" + onOff(drawWireframe) +
           " structure=" + nameOf(kStructures, structure) + " animate-sea=" + onOff(animateSea);
}

// Gives one line without a line end. Call it after the scene options are applied, or a seed taken
// from the clock is missing from it. Numbers use the stream's default six digits, so a dt of 1/60
// reads 0.0166667.
std::string describeSettings(const HeadlessOptions& o) {
    std::ostringstream out;
    const FlyerAttributes& a = o.attributes;
    const BehaviourSwitches& s = o.switches;
    const auto onOff = [](bool b) { return b ? "on" : "off"; };
    out << "seed=" << o.seed << " flyers=" << o.flyers << " frames=" << o.frames << " dt=" << o.dt
        << " cohesion=" << onOff(s.cohesionOn) << " alignment=" << onOff(s.alignmentOn)
        << " separation=" << onOff(s.separationOn) << " v-formation=" << onOff(s.vFormationOn)
        << " random=" << onOff(s.randomOn) << " fixed-speed=" << onOff(s.fixedSpeed)
        << " mesh=" << nameOf(kMeshes, o.meshType) << " acceleration-rate=" << a.accelerationRate
        << " angle-of-vision=" << a.angleOfVision << " collision-distance=" << a.collisionDistance
        << " flock-forming-distance=" << a.flockFormingDistance
        << " flocking-radius=" << a.flockingRadius << " maximum-speed=" << a.maximumSpeed
        << " minimum-speed=" << a.minimumSpeed
        << " range-of-flock-headings=" << a.rangeOfFlockHeadings
        << " wing-strokes-per-second=" << a.wingStrokesPerSecond;
    if (!o.loadPath.empty()) {
        out << " load=" << o.loadPath;
    }
    return out.str();
}

void applySceneOptions(HeadlessOptions& o, Simulation& doc) {
    if (!o.seedGiven) {
        // Written back into the options, so the caller can report the seed in use; this is why
        // they are not passed as const.
        o.seed = static_cast<std::uint32_t>(std::time(nullptr));
    }
    const std::uint32_t seed = o.seed;
    // The source gives the same number on each call and holds its own copy, so it does not depend
    // on the options record living on.
    doc.setSeedSource([seed] { return seed; });
    doc.attributes() = o.attributes;
    doc.switches() = o.switches;
    doc.setMeshType(o.meshType);
    doc.setTargetCount(o.flyers);
}

void applyLandscapeOptions(const HeadlessOptions& o, Landscape& land) {
    // An unset option leaves the landscape's present state alone; this holds for the other
    // optional settings below too.
    if (o.style) {
        land.selectStyle(*o.style);
    }
    // The call is left out only when the mode already fits and the solid surface is drawn; with
    // the surface off, even an unchanged mode is selected again.
    if (o.shading && (land.shading() != *o.shading || !land.drawSolid())) {
        land.selectShading(*o.shading);
    }
    // A toggle flips whatever is there, so it may run only when the state differs from the wanted
    // one.
    if (o.wireframe && land.drawWireframe() != *o.wireframe) {
        land.toggleWireframe();
    }
    if (o.structure) {
        land.selectStructure(*o.structure);
    }
    if (o.animateSea && land.animateSea() != *o.animateSea) {
        land.toggleAnimateSea();
    }
    if (o.heights == HeadlessOptions::Heights::Randomized) {
        land.randomizeHeightmap();
    } else if (o.heights == HeadlessOptions::Heights::Flattened) {
        land.flattenHeightmap();
    }
    // Last, since the commands above bring the surface back.
    if (o.drawNothing) {
        land.drawNothing();
    }
}

FileResult applyOptionsAfterSetUp(const HeadlessOptions& o, Simulation& doc, ExtraRecords extra) {
    // The landscape must exist by now, since it is dereferenced here. The file is loaded after
    // these options and its result is returned; without a path the result is success with no
    // message.
    applyLandscapeOptions(o, *doc.landscape());
    return o.loadPath.empty() ? FileResult{true, {}} : loadConfiguration(o.loadPath, doc, extra);
}

}  // namespace volarium
