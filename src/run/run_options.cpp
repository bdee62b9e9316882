/*
 * Carries a run's options into the simulation and writes them out again as text. On the way in,
 * applySceneOptions runs before the scene is set up and applyOptionsAfterSetUp after it, since the
 * second needs a landscape to work on. On the way out, settingsOf and huntSettingsOf build name
 * and value pairs from the option tables, and describe joins them into one line with quotedValue
 * guarding each value. Small helpers between them read file formats from extensions and work out
 * film and window limits.
 */
#include "run/run_options.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "config/load_configuration.h"
#include "land/landscape.h"
#include "run/option_words.h"
#include "sim/simulation.h"

namespace volarium {

// The solid surface takes precedence: green with the wireframe on gives landscape=green
// wireframe=on, and the wireframe alone gives landscape=wireframe wireframe=on. The words
// "wireframe" and "none" are written here directly because styleWords has no entry for them.
std::vector<Setting> landscapeSettingsOf(const Landscape& land) {
    const std::string drawn = land.drawSolid()       ? wordFor(styleWords(), land.style())
                              : land.drawWireframe() ? "wireframe"
                                                     : "none";
    return {{"landscape", drawn},
            {"shading", wordFor(shadingWords(), land.shading())},
            {"wireframe", onOffWord(land.drawWireframe())},
            {"structure", wordFor(structureWords(), land.structure())},
            {"animate-sea", onOffWord(land.animateSea())}};
}

std::string quotedValue(const std::string& value) {
    // Taking the byte as unsigned keeps those above 0x7f, such as the parts of a UTF-8 letter,
    // plain; as negative chars they would fall below the space and force quotes.
    const auto plain = [](unsigned char c) {
        return c > ' ' && c != 0x7f && c != ',' && c != '#' && c != '"' && c != '\\';
    };
    // An empty value passes this test as well, so it is written as nothing at all, as in "gusts=".
    if (std::all_of(value.begin(), value.end(), plain)) {
        return value;
    }
    std::string quoted = "\"";
    for (const char c : value) {
        switch (c) {
            case '"':
                quoted += "\"\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                // The cast matters where char is signed: without it a UTF-8 byte would be negative
                // and be escaped as a control character.
                if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) {
                    // Room for the backslash, the x, two hex digits and the closing null: byte
                    // 0x07 becomes \x07.
                    char escaped[5];
                    std::snprintf(escaped, sizeof escaped, "\\x%02x",
                                  static_cast<unsigned char>(c));
                    quoted += escaped;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

std::string describe(const std::vector<Setting>& settings) {
    std::string line;
    for (const Setting& setting : settings) {
        line += (line.empty() ? "" : " ") + setting.name + "=" + quotedValue(setting.value);
    }
    return line;
}

namespace {

/// The extension of a file's name in lower case: "png" for "a/B.PNG"; empty without one.
std::string extensionOf(const std::string& path) {
    // A slash after the last dot means the dot belongs to a directory: "runs.v2/film" has no
    // extension, while "runs.v2/film.MP4" gives "mp4".
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) {
        return {};
    }
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) {
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

}  // namespace

std::optional<ChartFormat> chartFormatOf(const std::string& path) {
    const std::string extension = extensionOf(path);
    if (extension == "png") {
        return ChartFormat::Png;
    }
    if (extension == "svg") {
        return ChartFormat::Svg;
    }
    return std::nullopt;
}

std::optional<VideoFormat> videoFormatOf(const std::string& path) {
    const std::string extension = extensionOf(path);
    if (extension == "mp4") {
        return VideoFormat::Mp4;
    }
    if (extension == "webm") {
        return VideoFormat::WebM;
    }
    return std::nullopt;
}

bool namesPng(const std::string& path) {
    return extensionOf(path) == "png";
}

double filmFramesPerSecond(const RunOptions& options) {
    if (options.videoFps > 0.0) {
        return options.videoFps;
    }
    // With dt at 1/60 and every second frame filmed, this is 1 / (1/60 * 2) = 30 frames per
    // second. Both dt and videoEvery must be above zero.
    return 1.0 / (options.dt * static_cast<double>(options.videoEvery));
}

PictureSize largestFilm(VideoFormat format) {
    // Measured peaks of a whole run filmed at these sizes: 0.65 GB as MP4 and 0.49 GB as WebM
    // with 20 flyers, 0.82 and 0.61 GB with 2,000 and a still of the last frame. libvpx keeps
    // some 60 bytes a pixel whatever it is told: a WebM of 3840x2160 peaked at 0.94 GB with 20
    // flyers, 1.03 GB with 2,000.
    return format == VideoFormat::Mp4 ? PictureSize{3840, 2160} : PictureSize{2560, 1440};
}

int windowFlyerLimit(const RunOptions& options) {
    // 20 flyers give the usual limit of 200, and 500 flyers raise it to 500.
    return std::max(kWindowMaxFlyers, options.flyers);
}

namespace {

/// A number or count as the settings line writes it: "0.0166667", "150".
template <typename T>
std::string text(T value) {
    // A stream writes six significant digits by default, so the text is rounded and need not read
    // back as the exact number.
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::string gustText(const Gust& g) {
    return gustText(g, [](auto x) { return text(x); });
}

std::vector<Setting> huntSettingsOf(const RunOptions& o) {
    std::vector<Setting> settings = {{"predators", text(o.predators)},
                                     {"predator-at", text(o.predatorsAt)}};
    for (const HuntField& f : kHuntFields) {
        settings.push_back({f.name, text(o.hunt.*f.member)});
    }
    settings.push_back({"predator-target", wordFor(targetWords(), o.hunt.target)});
    settings.push_back({"predator-pursuit", wordFor(pursuitWords(), o.hunt.pursuit)});
    settings.push_back({"prey-reaction", wordFor(reactionWords(), o.hunt.reaction)});
    settings.push_back({"remove-caught", onOffWord(o.hunt.removeCaught)});
    std::string gusts;
    for (const Gust& g : o.gusts) {
        // Gusts are parted by semicolons because commas already part the numbers within one. Those
        // commas also make quotedValue put the whole list in quotes.
        gusts += (gusts.empty() ? "" : ";") + gustText(g);
    }
    settings.push_back({"gusts", gusts});
    return settings;
}

std::vector<Setting> settingsOf(const RunOptions& o) {
    std::vector<Setting> settings = {{"seed", text(o.seed)},
                                     {"flyers", text(o.flyers)},
                                     {"frames", text(o.frames)},
                                     {"dt", text(o.dt)}};
    for (const SwitchField& f : kSwitchFields) {
        // Drawing aids are left out, as this list is for what shapes the flock, not for how it is
        // shown.
        if (!f.drawingAid) {
            settings.push_back({f.name, onOffWord(o.switches.*f.member)});
        }
    }
    settings.push_back({"mesh", wordFor(meshWords(), o.meshType)});
    settings.push_back({"heights", wordFor(heightsWords(), o.heights)});
    for (const AttributeField& f : kAttributeFields) {
        settings.push_back({f.name, text(o.attributes.*f.member)});
    }
    // Added even when empty, so the list keeps the same names with or without a file;
    // describeSettings drops the empty entry from its line.
    settings.push_back({"load", o.loadPath});
    if (o.hasHunt()) {
        const std::vector<Setting> hunt = huntSettingsOf(o);
        settings.insert(settings.end(), hunt.begin(), hunt.end());
    }
    return settings;
}

std::string describeSettings(const RunOptions& o) {
    std::vector<Setting> settings = settingsOf(o);
    std::erase_if(settings, [](const Setting& s) { return s.name == "load" && s.value.empty(); });
    return describe(settings);
}

void applySceneOptions(RunOptions& o, Simulation& doc) {
    if (!o.seedGiven) {
        // Stored back into the options so that settingsOf later reports the seed really used and
        // the run can be repeated.
        o.seed = static_cast<std::uint32_t>(std::time(nullptr));
    }
    const std::uint32_t seed = o.seed;
    // The lambda holds its own copy of the seed, so it stays valid after the options object is
    // gone.
    doc.setSeedSource([seed] { return seed; });
    doc.attributes() = o.attributes;
    doc.switches() = o.switches;
    doc.setTargetCount(o.flyers);
    // The hunt draws from a stream of its own, and does nothing without predators or gusts.
    Hunt& hunt = doc.hunt();
    hunt.settings() = o.hunt;
    if (o.predators > 0) {
        hunt.releasePredators(o.predators, o.predatorsAt);
    }
    for (const Gust& gust : o.gusts) {
        hunt.addGust(gust);
    }
}

void applyLandscapeOptions(const RunOptions& o, Landscape& land) {
    if (o.style) {
        land.selectStyle(*o.style);
    }
    // This tests whether a shading was asked for, not which one. The command is skipped only when
    // that shading is already set and the solid surface is drawn.
    if (o.shading && (land.shading() != *o.shading || !land.drawSolid())) {
        land.selectShading(*o.shading);
    }
    // The optional is true when it holds false as well, so "off" is acted on and an unset option
    // leaves the landscape alone. The toggle only flips, so the present state is compared first.
    if (o.wireframe && land.drawWireframe() != *o.wireframe) {
        land.toggleWireframe();
    }
    if (o.structure) {
        land.selectStructure(*o.structure);
    }
    if (o.animateSea && land.animateSea() != *o.animateSea) {
        land.toggleAnimateSea();
    }
    // Generated needs no branch: the heights from set-up stay as they are.
    if (o.heights == RunOptions::Heights::Randomized) {
        land.randomizeHeightmap();
    } else if (o.heights == RunOptions::Heights::Flattened) {
        land.flattenHeightmap();
    }
    // Last, since the commands above bring the surface back.
    if (o.drawNothing) {
        land.drawNothing();
    }
}

FileResult applyOptionsAfterSetUp(const RunOptions& o, Simulation& doc, ExtraRecords extra) {
    // The landscape is dereferenced unchecked, so the document must have one by now. Settings go
    // in before the configuration is loaded; with no path to load, the result is a plain success.
    applyLandscapeOptions(o, *doc.landscape());
    return o.loadPath.empty() ? FileResult{true, {}} : loadConfiguration(o.loadPath, doc, extra);
}

}  // namespace volarium
