/*
 * Turns the program's arguments into a ParsedCommandLine, holding either filled options or one
 * error message, from a single table of rows that also yields the help text and the option docs.
 * The table is built once; makeParser registers its rows with CLI11, whose callbacks run a row's
 * reader and store straight into the options. firstError drives a reading: a scan of the raw
 * arguments, the parse, then the checks that need several options together, stopping at the first
 * that fails. Readers judge a value alone because options may come in any order. The parser refers
 * to both the table and the line, so both must outlive it.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "camera/camera_control.h"
#include "camera/camera_panel.h"
#include "camera/camera_start.h"
#include "config/config_file_name.h"
#include "run/option_words.h"
#include "sim/flyer.h"
#include "sim/simulation.h"

#ifndef VOLARIUM_VERSION
#error "VOLARIUM_VERSION must name the program's version, e.g. \"0.92\""
#endif

namespace volarium {

namespace {

// Held as a long long, the type readWhole fills, so that a seed is compared before it is narrowed
// to 32 bits: 4294967296 is refused here rather than wrapping round to 0.
constexpr long long kMaxSeed = std::numeric_limits<std::uint32_t>::max();
/// The longest simulated step a headless frame may take, in seconds: a flyer skips any longer
/// step, so a run of them would fly nothing.
constexpr double kMaxStepSeconds = Flyer::kMaxStep;
/// The shortest: the simulated clock counts nanoseconds, and a step must not round away.
constexpr double kMinStepSeconds = 0.000001;
/// The largest pictures: 8K UHD, as far as the encoders' levels go.
constexpr long long kMaxViewWidth = 7680;
// These two bound each side by itself; how many pixels a film's format may hold in all is a
// separate test in firstError, once the format is known.
constexpr long long kMaxViewHeight = 4320;
/// A film's frames per second, given or made from the time step: at least one, and at most 240,
/// whose frames a WebM's millisecond timestamps still keep four apart.
constexpr double kMinVideoFps = 1.0;
// The bounds are applied in two places, by the --video-fps reader to a rate that is given and by
// firstError to the rate the film ends up with, so a change here moves both.
constexpr double kMaxVideoFps = 240.0;
/// An orbit faster than a turn a second shows nothing but a blur.
constexpr double kMaxOrbitRate = 360.0;

// Strict number reading: the whole text must be the number, and it must be finite.
bool readWhole(const std::string& text, long long& out) {
    // from_chars skips no blanks and takes no leading plus sign, so " 5" and "+5" are refused, as
    // is a number too large for a long long.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Comparing ptr with the end refuses trailing text: "12x" stops at the x. By then `out`
    // already holds 12, so after a false result its value must not be used.
    return ec == std::errc() && ptr == end && !text.empty();
}

// Works as readWhole does and can likewise leave `out` changed after a refusal. Callers either
// read into a local first or let the refusal turn the whole line into an error.
bool readReal(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The isfinite test is needed because from_chars reads "inf" and "nan" as valid numbers, and a
    // NaN would slip through range checks written as x < lowest || x > highest.
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

// The readers below store into a plain value or into an optional one alike.
template <typename Flag>
bool readSwitch(const std::string& text, Flag& out) {
    // The two words come from onOffWord, which also writes the defaults in the help, so what is
    // accepted and what is shown cannot drift apart. Any other text leaves `out` as it was.
    if (text == onOffWord(true) || text == onOffWord(false)) {
        out = text == onOffWord(true);
        return true;
    }
    return false;
}

// Out is a type of its own, apart from Enum, so that a found word can be assigned to an optional
// as well as to a plain enum. An unknown word leaves `out` untouched.
template <typename Enum, typename Out>
bool readChoice(const std::string& text, const std::map<std::string, Enum>& words, Out& out) {
    const auto it = words.find(text);
    if (it == words.end()) {
        return false;
    }
    out = it->second;
    return true;
}

/// A number as the help writes it: "0.1", "10000", "1.5".
std::string number(double x) {
    // A stream's default precision keeps six significant digits, so very small and very large
    // values turn to exponents: 0.000001 comes out as 1e-06. The --dt help spells that limit out
    // by hand for this reason.
    std::ostringstream text;
    text << x;
    return text.str();
}

/// Which mode an option belongs to.
enum class Mode { Both, HeadlessOnly, WindowOnly };

/// One option: how --help lists it and how its value is read.
struct OptionRow {
    // The name is more than a label: firstError looks options up in the parser by it and matches
    // raw arguments against it, so it must be the full spelling with both dashes.
    std::string name;   ///< "--flyers"
    // The heading only sorts the help. What restricts an option to one kind of run is `mode`:
    // --video stands under the pictures' heading and is still headless only.
    std::string group;  ///< the heading --help lists it under
    // Emptiness decides how makeParser registers the row: an empty value makes a flag whose reader
    // gets "", anything else an option that must be given a value.
    std::string value;  ///< what it takes ("N", "on|off"); empty for a flag
    // The text doubles as the error message: when a reader refuses a value and `why` has nothing
    // to add, the user is shown this, so the limits belong in it.
    std::string help;   ///< what it does, its limits and its default
    Mode mode = Mode::Both;
    /// Stores the value; false when it is not acceptable.
    std::function<bool(ParsedCommandLine&, const std::string&)> read;
    /// What is wrong with a value `read` refused, when the help alone would not say; may be empty.
    std::function<std::string(const std::string&)> why = {};
    /// Given again, it adds a value rather than replacing the last.
    bool repeatable = false;
};

// CLI11 gathers options under equal heading strings, so rows meant to stand together must share
// one of these constants.
const char* const kGeneral = "General";
const char* const kRun = "The run";
const char* const kHeadless = "Headless runs only";
const char* const kWindow = "The window only";
const char* const kSwitches = "Behaviour switches";
const char* const kAttributes = "Flight attributes, held to the Flyer Attributes dialog's limits";
const char* const kScene = "Flyers and landscape";
const char* const kHunt = "Predators, the flock's fright and gusts";
const char* const kPictures = "Pictures and films";

OptionRow switchRow(const SwitchField& field) {
    // The default shown is read from a default-made BehaviourSwitches, so the help follows the
    // struct. It does not reflect options handed to parseCommandLine as a start.
    const bool on = BehaviourSwitches{}.*field.member;
    return {std::string("--") + field.name,
            kSwitches,
            "on|off",
            std::string(field.label) + " (default " + onOffWord(on) + ")",
            Mode::Both,
            [member = field.member](ParsedCommandLine& line, const std::string& v) {
                // The reader keeps the member pointer by value, so unlike the attribute and hunt
                // readers it does not depend on the field staying alive.
                return readSwitch(v, line.options.switches.*member);
            }};
}

/// A number held to a field's limits, which are floats: false, and `out` unchanged, when `v` is
/// not a number or lies outside them.
bool readWithin(const std::string& v, float lowest, float highest, float& out) {
    // Read into a local double, so that neither text that is no number nor one out of range
    // disturbs the caller's setting.
    double x = 0;
    if (!readReal(v, x)) {
        return false;
    }
    // The comparison is made in float because the limits are floats. With a lowest of 0.1f, which
    // is slightly above 0.1, the typed "0.1" would fail as a double; rounded to float first, it
    // equals the limit and passes.
    const float value = static_cast<float>(x);
    if (!(value >= lowest && value <= highest)) {
        return false;
    }
    out = value;
    return true;
}

// Makes the row for one flight attribute, with range, unit and default taken from the field
// itself. The reader keeps a reference to the field, so the field must live as long as the static
// table, as the entries of kAttributeFields do.
OptionRow attributeRow(const AttributeField& field) {
    const std::string unit = *field.unit != '\0' ? std::string(field.unit) + ", " : "";
    // The minimum speed is held to the maximum once the whole line is read.
    const std::string highest = field.atMostMaximumSpeed ? "maximum speed" : number(field.highest);
    // A default-made FlyerAttributes supplies the default, so the help changes with the struct and
    // needs no number of its own.
    const float initial = FlyerAttributes{}.*field.member;
    return {std::string("--") + field.name,
            kAttributes,
            "X",
            unit + number(field.lowest) + ".." + highest + " (default " + number(initial) + ")",
            Mode::Both,
            [&field](ParsedCommandLine& line, const std::string& v) {
                // Even for a field bound to the maximum speed, only its own fixed limits are
                // tested here, since the maximum may be given later on the line. firstError
                // compares the two speeds at the end.
                return readWithin(v, field.lowest, field.highest,
                                  line.options.attributes.*field.member);
            }};
}

// The counterpart of attributeRow for the hunt's numbers, with the field's label added to the
// help. It too keeps a reference to the field, so pass it only fields that outlive the table.
OptionRow huntRow(const HuntField& field) {
    const std::string unit = *field.unit != '\0' ? std::string(field.unit) + ", " : "";
    const float initial = HuntSettings{}.*field.member;
    return {std::string("--") + field.name,
            kHunt,
            "X",
            std::string(field.label) + ", " + unit + number(field.lowest) + ".." +
                number(field.highest) + " (default " + number(initial) + ")",
            Mode::Both,
            [&field](ParsedCommandLine& line, const std::string& v) {
                return readWithin(v, field.lowest, field.highest, line.options.hunt.*field.member);
            }};
}

/// What --gust takes.
const char* const kGustValue = "AT_S,DURATION_S,SPEED,HEADING[,CLIMB[,X,Y,Z,RADIUS]]";

/// `value`, written `text`, as the float a gust keeps; says what is wrong when no float holds it,
/// or nothing.
std::string gustFloat(const std::string& name, const std::string& text, double value, float& out) {
    // `out` is written before it is tested, so after an error it holds a value that is not finite.
    // readGust keeps this harmless by filling a local gust and copying it out only on success.
    out = static_cast<float>(value);
    if (!std::isfinite(out)) {
        return name + ", " + text + ", lies beyond a float's range, -" +
               number(std::numeric_limits<float>::max()) + ".." +
               number(std::numeric_limits<float>::max());
    }
    return {};
}

/// Reads a --gust value into `gust`; says what is wrong with it, or nothing.
std::string readGust(const std::string& text, Gust& gust) {
    // Split at every comma, keeping empty pieces: "5,2,,90" gives four parts, the third empty,
    // which readReal then refuses by name. A comma at the end likewise leaves an empty last part.
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t comma = text.find(',', from);
        // At the last part comma is npos, and the huge count that results makes substr take
        // everything that is left.
        parts.push_back(text.substr(from, comma - from));
        if (comma == std::string::npos) {
            break;
        }
        from = comma + 1;
    }
    // Only three lengths make sense: the four required numbers, those with a climb, or those with
    // a climb and a whole sphere. A centre without its radius, at 8 numbers, is refused, and a
    // sphere cannot be given without the climb before it.
    if (parts.size() != 4 && parts.size() != 5 && parts.size() != 9) {
        return "it needs 4, 5 or 9 numbers apart by commas, not " + std::to_string(parts.size());
    }
    static const char* const names[] = {
        "the start", "the duration", "the speed", "the heading", "the climb", "x", "y",
        "z",         "the radius"};
    // Zero for what is not given: with four numbers the climb stays at values[4] = 0, so the code
    // below can use it without asking how many came.
    double values[9] = {};
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (!readReal(parts[k], values[k])) {
            return std::string(names[k]) + ", '" + parts[k] + "', is not a finite number";
        }
    }
    // Everything goes into this local gust first, so a caller's gust is unchanged whenever a
    // message is returned.
    Gust g;
    g.at = values[0];
    g.duration = values[1];
    if (g.at < 0.0) {
        return "the start, " + number(g.at) + ", is before the run's; it must be 0 or more";
    }
    if (!(g.duration > 0.0)) {
        return "the duration, " + number(g.duration) + ", must be above 0 seconds";
    }
    if (values[2] < 0.0) {
        return "the speed, " + number(values[2]) + ", must be 0 or more";
    }
    // The climb is absent from the table of floats below because its range of 90 degrees either
    // way is tested here, which already keeps it finite.
    g.climb = static_cast<float>(values[4]);
    if (!(g.climb >= -90.0f && g.climb <= 90.0f)) {
        return "the climb, " + number(values[4]) + ", must be within -90..90 degrees";
    }
    // The rest are kept as floats, which each must fit: the wind of an infinite one would be no
    // number at all.
    const std::pair<std::size_t, float*> floats[] = {{2, &g.speed},    {3, &g.heading},
                                                     {5, &g.centre.x}, {6, &g.centre.y},
                                                     {7, &g.centre.z}, {8, &g.radius}};
    for (const auto& [k, out] : floats) {
        // The indices rise, so the first one not given ends the loop: with four or five numbers
        // only speed and heading are converted and the centre and radius keep a Gust's own
        // defaults.
        if (k >= parts.size()) {
            break;
        }
        if (std::string error = gustFloat(names[k], parts[k], values[k], *out); !error.empty()) {
            return error;
        }
    }
    // Nine numbers are what make a gust local; with fewer, `local` keeps its default and the
    // radius is not looked at.
    if (parts.size() == 9) {
        g.local = true;
        if (!(values[8] > 0.0)) {
            return "the radius, " + number(values[8]) + ", must be above 0";
        }
        // A radius can be above 0 as a double and still round to nothing as a float: 1e-50 passes
        // the test before this one and becomes 0.0f. It is refused here because the gust would be
        // left with no extent.
        if (g.radius == 0.0f) {
            return "the radius, " + parts[8] + ", is below the least float above 0, " +
                   number(std::numeric_limits<float>::denorm_min());
        }
    }
    gust = g;
    return {};
}

/// The hunt's options: the predators and their release, each number of kHuntFields, the
/// choices and the gusts.
std::vector<OptionRow> huntRows() {
    using Line = ParsedCommandLine;
    // Supplies the default words in the help below, so they follow HuntSettings.
    const HuntSettings defaults;
    std::vector<OptionRow> rows = {
        {"--predators", kHunt, "N",
         "predators hunting the flock, 0.." + std::to_string(Hunt::kMaxPredators) + " (default 0)",
         Mode::Both,
         [](Line& line, const std::string& v) {
             long long n = 0;
             // The limit is tested on the long long before the cast, so a huge count cannot wrap
             // into the allowed range.
             if (!readWhole(v, n) || n < 0 || n > Hunt::kMaxPredators) {
                 return false;
             }
             line.options.predators = static_cast<int>(n);
             return true;
         }},
        {"--predator-at", kHunt, "AT_S",
         "release the predators at this simulated second, 0 or more (default 0: at once)",
         Mode::Both,
         [](Line& line, const std::string& v) {
             // Read straight into the options, so a refused value such as -3 is already stored.
             // That is acceptable because a refusal makes the whole line an error.
             double& at = line.options.predatorsAt;
             return readReal(v, at) && at >= 0.0;
         }},
    };
    // The number fields go in between the two groups of handwritten rows because the order of the
    // rows is the order of the help; the rows after them are therefore held in a second vector.
    for (const HuntField& field : kHuntFields) {
        rows.push_back(huntRow(field));
    }
    const std::vector<OptionRow> choices = {
        {"--predator-target", kHunt, choiceOf(targetWords()),
         "which flyer a predator attacks, chosen among the flyers within its detection radius "
         "(--predator-detection): the nearest, the one with the fewest neighbours, or the one "
         "nearest the whole flock's centre (so, with the centre out of reach, a flyer at the "
         "edge of it); or the one picked in the window, however far (the nearest while none is) "
         "(default " +
             wordFor(targetWords(), defaults.target) + ")",
         Mode::Both,
         [](Line& line, const std::string& v) {
             return readChoice(v, targetWords(), line.options.hunt.target);
         }},
        {"--predator-pursuit", kHunt, choiceOf(pursuitWords()),
         "how a predator chases: straight at its target, or by proportional navigation "
         "(default " +
             wordFor(pursuitWords(), defaults.pursuit) + ")",
         Mode::Both,
         [](Line& line, const std::string& v) {
             return readChoice(v, pursuitWords(), line.options.hunt.pursuit);
         }},
        {"--prey-reaction", kHunt, choiceOf(reactionWords()),
         "what a flyer that sees a predator does (default " +
             wordFor(reactionWords(), defaults.reaction) + ")",
         Mode::Both,
         [](Line& line, const std::string& v) {
             return readChoice(v, reactionWords(), line.options.hunt.reaction);
         }},
        {"--remove-caught", kHunt, "on|off",
         "whether a caught flyer leaves the flock, which then flies on one flyer smaller "
         "(default " +
             std::string(onOffWord(defaults.removeCaught)) + ": it stays)",
         Mode::Both,
         [](Line& line, const std::string& v) {
             return readSwitch(v, line.options.hunt.removeCaught);
         }},
        {"--gust", kHunt, kGustValue,
         "a gust from AT_S simulated seconds for DURATION_S (above 0), SPEED world units per "
         "second (0 or more) toward HEADING degrees (0 along -z, 90 along +x), CLIMB degrees up "
         "(-90..90, default 0); with X,Y,Z,RADIUS only within RADIUS (above 0) of that point; "
         "each number within a float's range, 3.40282e+38 either way. Give it again for more "
         "gusts",
         Mode::Both,
         [](Line& line, const std::string& v) {
             Gust gust;
             // The reader can only say yes or no, so the message is dropped here; after a refusal
             // the row's `why` below runs readGust again on the same text to recover it.
             if (!readGust(v, gust).empty()) {
                 return false;
             }
             // Appends rather than replaces, so gusts keep the order of the line and follow any
             // that were already in the options the parse started from.
             line.options.gusts.push_back(gust);
             return true;
         },
         [](const std::string& v) {
             Gust unused;
             return readGust(v, unused);
         },
         true},
        {"--events", kHeadless, "FILE|-",
         "write the hunt's events as CSV (time_s, event, predator, flyer, gust, recovery_s): "
         "attack-start, lock, catch, attack-end, alarm, gust-start, gust-end, and recovered or "
         "not-recovered after each attack and gust (- for standard output)",
         Mode::HeadlessOnly,
         [](Line& line, const std::string& v) {
             line.options.eventsPath = v;
             return !v.empty();
         }},
    };
    rows.insert(rows.end(), choices.begin(), choices.end());
    return rows;
}

/// "3840x2160".
std::string sizeText(const PictureSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

/// Reads "WxH" into two even sizes within the limits a film takes.
bool readViewSize(const std::string& text, int& width, int& height) {
    // Split at the first x only; a second one, as in "640x480x2", is left in the height's text,
    // where readWhole refuses it.
    const std::size_t x = text.find('x');
    long long w = 0;
    long long h = 0;
    if (x == std::string::npos || !readWhole(text.substr(0, x), w) ||
        !readWhole(text.substr(x + 1), h)) {
        return false;
    }
    const auto fits = [](long long n, long long most) {
        // Both sides must be even and at least 16: "640x481" is refused for its height. Width and
        // height are written only after both have passed, so a bad size leaves the old one whole.
        return n >= 16 && n <= most && n % 2 == 0;
    };
    if (!fits(w, kMaxViewWidth) || !fits(h, kMaxViewHeight)) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

/// Reads --camera's "landscape", "follow:N" or "orbit:DEG_PER_S".
bool readCamera(const std::string& text, CameraStart& camera) {
    const std::size_t colon = text.find(':');
    // Without a colon find gives npos and substr takes the whole text as the kind. The value is
    // then empty, so "follow" and "orbit" alone fail at the number that must come next.
    const std::string kind = text.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : text.substr(colon + 1);
    // The colon is tested as well so that "landscape:" or "landscape:5" is refused instead of
    // having its value ignored.
    if (kind == "landscape" && colon == std::string::npos) {
        camera.mode = CameraStartMode::Landscape;
        return true;
    }
    if (kind == "follow") {
        long long n = 0;
        // This is the bound for the largest flock there can be. Whether the flyer exists in this
        // run depends on --flyers and --load, which may come later, so firstError tests that.
        if (!readWhole(value, n) || n < 1 || n > Simulation::kMaxHeadlessFlyers) {
            return false;
        }
        camera.mode = CameraStartMode::Follow;
        // Users count flyers from 1 and the program from 0: "follow:1" stores 0. Messages that
        // show the number add the 1 back.
        camera.followed = static_cast<int>(n - 1);
        return true;
    }
    if (kind == "orbit") {
        double rate = 0.0;
        // The limit is on the size of the rate, so a negative one, turning the other way, is taken
        // down to -360.
        if (!readReal(value, rate) || std::abs(rate) > kMaxOrbitRate) {
            return false;
        }
        camera.mode = CameraStartMode::Orbit;
        camera.orbitDegreesPerSecond = rate;
        return true;
    }
    return false;
}

/// The distances and elevations the panel shows at the start, in each mode a run starts in:
/// what --camera-distance and --camera-elevation take.
ReadOutRange startDistances(CameraMode mode) {
    // The distances shown depend on the flyers' mesh size as well as the mode, so the range is
    // worked out for the size slider's starting position.
    return distanceReadOuts(mode, sliderRange(CameraSlider::MeshSize).start);
}
std::string rangeText(ReadOutRange range) {
    return std::to_string(range.lowest) + ".." + std::to_string(range.highest);
}

/// A whole number as the panel shows one, within `widest`, the range of every mode: which of them
/// the camera's mode takes is known once the whole line is read.
bool readReadOut(const std::string& text, ReadOutRange widest, std::optional<int>& out) {
    // A first, loose check: it accepts what some camera mode could show. cameraReadOutError makes
    // the exact one after the parse, because --camera may stand after this option.
    long long n = 0;
    if (!readWhole(text, n) || n < widest.lowest || n > widest.highest) {
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

/// Says why a --camera-distance or --camera-elevation value is beyond what the panel shows in the
/// camera's mode at the start, or nothing.
std::string cameraReadOutError(const CameraStart& camera) {
    // The mode comes from the finished CameraStart, so this must run after the whole line is read;
    // before that a later --camera could still change which range applies.
    const CameraMode mode = cameraModeAtStart(camera);
    const char* where =
        mode == CameraMode::Landscape ? "over the landscape" : "riding with a flyer";
    const auto beyond = [&](const std::optional<int>& value, ReadOutRange range) {
        // An option that was not given is an empty optional and never counts as beyond the range.
        return value && (*value < range.lowest || *value > range.highest);
    };
    // Distance is tested before elevation, so when both are out of range only the distance is
    // reported.
    if (const ReadOutRange range = startDistances(mode); beyond(camera.distance, range)) {
        return "--camera-distance: " + std::to_string(*camera.distance) +
               " is beyond the distances the panel shows " + where + ", " + rangeText(range);
    }
    if (const ReadOutRange range = elevationReadOuts(mode); beyond(camera.elevation, range)) {
        return "--camera-elevation: " + std::to_string(*camera.elevation) +
               " is beyond the elevations the panel shows " + where + ", " + rangeText(range);
    }
    return {};
}

/// The pictures, the film, the view they are drawn in and the camera.
std::vector<OptionRow> pictureRows() {
    using Line = ParsedCommandLine;
    // Default-made options, from which the help takes the picture size it names.
    const RunOptions defaults;
    return {
        {"--screenshot", kPictures, "FILE.png",
         "save a picture of the last frame: of the window just before --frames quits, or "
         "without one of the flock as the last frame left it, as --save writes it, drawn "
         "offscreen at --view-size",
         Mode::Both,
         [](Line& line, const std::string& v) {
             line.options.screenshotPath = v;
             return namesPng(v);
         }},
        {"--video", kPictures, "FILE.mp4|FILE.webm",
         "film the run's frames as drawn offscreen at --view-size: H.264 in MP4 or VP9 in WebM",
         Mode::HeadlessOnly,
         [](Line& line, const std::string& v) {
             line.options.videoPath = v;
             return videoFormatOf(v).has_value();
         }},
        {"--video-every", kPictures, "N",
         "film every Nth frame, N 1 or more (default 1): as the window draws a frame, with each "
         "flyer where it began, so the film's frame j (from 0) shows the trajectories' frame "
         "j x N",
         Mode::HeadlessOnly,
         [](Line& line, const std::string& v) {
             // Noted before the value is judged, so that firstError can tell a given 1 from the
             // default 1 and object to --video-every without a film.
             line.options.videoEveryGiven = true;
             return readWhole(v, line.options.videoEvery) && line.options.videoEvery >= 1;
         }},
        {"--video-fps", kPictures, "FPS",
         "the film's frames per second, " + number(kMinVideoFps) + ".." + number(kMaxVideoFps) +
             " (default: simulated time at real speed, 1 / (dt x N), which must lie there too)",
         Mode::HeadlessOnly,
         [](Line& line, const std::string& v) {
             // No separate flag marks this option as given: a rate above 0 is the mark firstError
             // uses, which works because an accepted rate is at least 1.
             double& fps = line.options.videoFps;
             return readReal(v, fps) && fps >= kMinVideoFps && fps <= kMaxVideoFps;
         }},
        {"--view-size", kPictures, "WxH",
         "the pictures' size in pixels, even numbers, 16.." + std::to_string(kMaxViewWidth) +
             " x 16.." + std::to_string(kMaxViewHeight) + "; a film holds at most as many " +
             "pixels as " + sizeText(largestFilm(VideoFormat::Mp4)) + " as MP4, " +
             sizeText(largestFilm(VideoFormat::WebM)) + " as WebM (default " +
             std::to_string(defaults.viewWidth) + "x" + std::to_string(defaults.viewHeight) + ")",
         Mode::HeadlessOnly,
         [](Line& line, const std::string& v) {
             return readViewSize(v, line.options.viewWidth, line.options.viewHeight);
         }},
        {"--camera", kPictures, "landscape|follow:N|orbit:DEG_PER_S",
         "where the camera starts: the landscape view, riding with flyer N (1 for the first) as "
         "To Boid does, or the landscape view turning DEG_PER_S degrees per simulated second "
         "(-" +
             number(kMaxOrbitRate) + ".." + number(kMaxOrbitRate) + ") (default landscape)",
         Mode::Both,
         [](Line& line, const std::string& v) { return readCamera(v, line.options.camera); }},
        {"--camera-distance", kPictures, "N",
         "the camera's distance as the panel shows it, in world units: " +
             rangeText(startDistances(CameraMode::Landscape)) + " over the landscape, " +
             rangeText(startDistances(CameraMode::Boid)) +
             " riding with a flyer (default the farthest); its slider goes as near as it can",
         Mode::Both,
         [](Line& line, const std::string& v) {
             // The widest range is put together from the lowest reading when riding and the
             // highest over the landscape. That relies on those two being the outer ends; if
             // either mode's range changes so that they are not, valid values would be refused
             // here.
             return readReadOut(v,
                                {startDistances(CameraMode::Boid).lowest,
                                 startDistances(CameraMode::Landscape).highest},
                                line.options.camera.distance);
         }},
        {"--camera-elevation", kPictures, "N",
         "the camera's elevation as the panel shows it, in degrees: " +
             rangeText(elevationReadOuts(CameraMode::Landscape)) + " over the landscape, " +
             rangeText(elevationReadOuts(CameraMode::Boid)) +
             " riding with a flyer (default 90: from above)",
         Mode::Both,
         [](Line& line, const std::string& v) {
             return readReadOut(v,
                                {elevationReadOuts(CameraMode::Boid).lowest,
                                 elevationReadOuts(CameraMode::Landscape).highest},
                                line.options.camera.elevation);
         }},
        {"--draw-mode", kPictures, choiceOf(drawModeWords()),
         "how the flyers are drawn, as the Drawing Mode menu sets it (default gouraud)", Mode::Both,
         [](Line& line, const std::string& v) {
             return readChoice(v, drawModeWords(), line.options.drawMode);
         }},
        {"--numbers", kPictures, "on|off",
         "every flyer's number shown, or none (default: the flyer under the mouse in the "
         "window, none without one)",
         Mode::Both,
         [](Line& line, const std::string& v) { return readSwitch(v, line.options.numbers); }},
    };
}

/// Every option, in the order --help lists them.
const std::vector<OptionRow>& optionTable() {
    using Line = ParsedCommandLine;
    // Built on the first call and kept for the program's life. The parser's callbacks hold
    // references to these rows, so the vector must not change once it is returned.
    static const std::vector<OptionRow> table = [] {
        const RunOptions defaults;
        std::vector<OptionRow> rows = {
            {"--help", kGeneral, "", "show this help and exit", Mode::Both,
             [](Line& line, const std::string&) {
                 // Only records the request: the rest of the line is still read and checked, so a
                 // mistake beside --help is reported in `error` too.
                 line.request = CommandRequest::Help;
                 return true;
             }},
            {"--version", kGeneral, "", "show the program's name and version and exit", Mode::Both,
             [](Line& line, const std::string&) {
                 line.request = CommandRequest::Version;
                 return true;
             }},
            {"--headless", kGeneral, "",
             "fly the flock without a window, on a simulated clock: the same seed and options "
             "give the same flock on every run",
             Mode::Both,
             [](Line& line, const std::string&) {
                 // Options limited to one mode may stand before --headless, so nothing looks at
                 // the mode until the parse is over.
                 line.options.mode = RunMode::Headless;
                 return true;
             }},
            {"--seed", kRun, "N",
             "random seed, 0.." + std::to_string(kMaxSeed) + " (default: the time in seconds)",
             Mode::Both,
             [](Line& line, const std::string& v) {
                 long long n = 0;
                 if (!readWhole(v, n) || n < 0 || n > kMaxSeed) {
                     return false;
                 }
                 line.options.seed = static_cast<std::uint32_t>(n);
                 line.options.seedGiven = true;
                 return true;
             }},
            {"--flyers", kRun, "N",
             "flyers at set-up, 0.." + std::to_string(Simulation::kMaxHeadlessFlyers) +
                 " (default " + std::to_string(defaults.flyers) +
                 "); the window's flock-size slider and Add Flyer reach " +
                 std::to_string(kWindowMaxFlyers) + ", or N when it is larger",
             Mode::Both,
             [](Line& line, const std::string& v) {
                 long long n = 0;
                 if (!readWhole(v, n) || n < 0 || n > Simulation::kMaxHeadlessFlyers) {
                     return false;
                 }
                 line.options.flyers = static_cast<int>(n);
                 return true;
             }},
            {"--frames", kRun, "N",
             "frames to run, 0 or more (default " + std::to_string(defaults.frames) +
                 "); the window runs until closed, or with --frames quits after N frames, 1 or "
                 "more, and prints the frame rate",
             Mode::Both,
             [](Line& line, const std::string& v) {
                 // Remembers that a count was given, since the window treats a given count, after
                 // which it quits, differently from the default.
                 line.options.framesGiven = true;
                 // 0 is accepted here because a headless run may have no frames; the window's need
                 // for at least 1 is tested in firstError, where the mode is known.
                 return readWhole(v, line.options.frames) && line.options.frames >= 0;
             }},
            {"--load", kRun, "FILE",
             "apply this configuration right after set-up (headless: all its flyers; the "
             "window: as many as its flock holds)",
             Mode::Both,
             [](Line& line, const std::string& v) {
                 line.options.loadPath = v;
                 return !v.empty();
             }},
            {"--dt", kHeadless, "SECONDS",
             "simulated time per frame, 0.000001.." + number(kMaxStepSeconds) +
                 " (default 1/60); a flyer skips a longer step",
             Mode::HeadlessOnly,
             [](Line& line, const std::string& v) {
                 double& dt = line.options.dt;
                 // Both ends are inclusive, so a step of exactly Flyer::kMaxStep is taken.
                 return readReal(v, dt) && dt >= kMinStepSeconds && dt <= kMaxStepSeconds;
             }},
            {"--save", kHeadless, "FILE",
             "save the configuration after the last frame (.ini appended if missing)",
             Mode::HeadlessOnly,
             [](Line& line, const std::string& v) {
                 line.options.savePath = v;
                 return !v.empty();
             }},
            {"--stats", kHeadless, "FILE|-",
             "write flock statistics as CSV, one row per simulated second (- for standard "
             "output)",
             Mode::HeadlessOnly,
             [](Line& line, const std::string& v) {
                 line.options.statsPath = v;
                 return !v.empty();
             }},
            {"--chart", kHeadless, "FILE.png|FILE.svg",
             "draw the run's statistics as a chart picture after the last frame",
             Mode::HeadlessOnly,
             [](Line& line, const std::string& v) {
                 line.options.chartPath = v;
                 return chartFormatOf(v).has_value();
             }},
            {"--trajectories", kHeadless, "FILE|-",
             "write every flyer's place and motion at sampled frames as CSV (frame, time_s, "
             "flyer, x, y, z, h_heading, v_heading, speed); gzip-compressed when FILE ends in .gz",
             Mode::HeadlessOnly,
             [](Line& line, const std::string& v) {
                 line.options.trajectoriesPath = v;
                 return !v.empty();
             }},
            {"--trajectory-every", kHeadless, "N",
             "sample trajectories at frame 0, every Nth frame and the last, N 1 or more "
             "(default 1)",
             Mode::HeadlessOnly,
             [](Line& line, const std::string& v) {
                 line.options.trajectoryEveryGiven = true;
                 return readWhole(v, line.options.trajectoryEvery) &&
                        line.options.trajectoryEvery >= 1;
             }},
            {"--summary", kHeadless, "FILE",
             "append one CSV row for the run (the seed, every setting, and each statistic's "
             "final value and mean over the second half), with the header when FILE is new; "
             "runs appending at once take turns",
             Mode::HeadlessOnly,
             [](Line& line, const std::string& v) {
                 line.options.summaryPath = v;
                 return !v.empty() && v != "-";  // rows for many runs belong in a file
             }},
            {"--state-hash", kHeadless, "FILE|-",
             "write one line after the last frame: 16 hexadecimal digits of FNV-1a 64 over "
             "every bit of the flock's state (each flyer's, each predator's, the random "
             "generator's), the same for the same seed and settings on every machine "
             "(- for standard output)",
             Mode::HeadlessOnly,
             [](Line& line, const std::string& v) {
                 line.options.stateHashPath = v;
                 return !v.empty();
             }},
            {"--statistics-window", kWindow, "", "open the Flock Statistics window at start",
             Mode::WindowOnly,
             [](Line& line, const std::string&) {
                 line.options.showStatistics = true;
                 return true;
             }},
        };
        for (const SwitchField& field : kSwitchFields) {
            rows.push_back(switchRow(field));
        }
        for (const AttributeField& field : kAttributeFields) {
            rows.push_back(attributeRow(field));
        }
        const std::vector<OptionRow> scene = {
            {"--mesh", kScene, choiceOf(meshWords()),
             "the flyers' shape (default " + wordFor(meshWords(), defaults.meshType) + ")",
             Mode::Both,
             [](Line& line, const std::string& v) {
                 return readChoice(v, meshWords(), line.options.meshType);
             }},
            {"--landscape", kScene, choiceOf(styleWords()) + "|none",
             "landscape style, or none drawn (default coastline)", Mode::Both,
             [](Line& line, const std::string& v) {
                 // Set both ways, so that naming a style also undoes a "none" in the options the
                 // parse started from. With "none" the style itself is left as it was.
                 line.options.drawNothing = v == "none";
                 return line.options.drawNothing || readChoice(v, styleWords(), line.options.style);
             }},
            {"--shading", kScene, choiceOf(shadingWords()), "landscape shading (default flat)",
             Mode::Both,
             [](Line& line, const std::string& v) {
                 return readChoice(v, shadingWords(), line.options.shading);
             }},
            {"--wireframe", kScene, "on|off", "landscape wireframe overlay (default off)",
             Mode::Both,
             [](Line& line, const std::string& v) {
                 return readSwitch(v, line.options.wireframe);
             }},
            {"--structure", kScene, choiceOf(structureWords()), "towers or pier (default pier)",
             Mode::Both,
             [](Line& line, const std::string& v) {
                 return readChoice(v, structureWords(), line.options.structure);
             }},
            {"--animate-sea", kScene, "on|off", "coastline sea animation (default on)", Mode::Both,
             [](Line& line, const std::string& v) {
                 return readSwitch(v, line.options.animateSea);
             }},
            {"--heights", kScene, choiceOf(heightsWords()),
             "the heightmap as generated at set-up, or then randomized or flattened (default "
             "generated)",
             Mode::Both,
             [](Line& line, const std::string& v) {
                 return readChoice(v, heightsWords(), line.options.heights);
             }},
        };
        // The rest is appended after the generated switch and attribute rows, in the order the
        // help is to show: scene, hunt, then pictures.
        rows.insert(rows.end(), scene.begin(), scene.end());
        const std::vector<OptionRow> hunt = huntRows();
        rows.insert(rows.end(), hunt.begin(), hunt.end());
        const std::vector<OptionRow> pictures = pictureRows();
        rows.insert(rows.end(), pictures.begin(), pictures.end());
        return rows;
    }();
    return table;
}

// Goes through wrapped, so its line breaks are free to fall anywhere.
const char* const kDescription =
    "Volarium flies a flock of birds over a landscape with towers, a pier and a sea: in its "
    "window, or with --headless on a simulated clock.";
// Passed to CLI11 as it stands, not through wrapped, which would lose its line breaks. Keep each
// line within 80 columns by hand.
const char* const kFooter =
    "Every argument is an option: a file name alone is refused, not opened, and a\n"
    "configuration file is loaded with --load FILE.\n"
    "Exit status: 0 when done, 1 when a file cannot be read or written, 2 for a bad command\n"
    "line, 128 + the signal for a headless run stopped by SIGINT, SIGTERM or SIGHUP. Keys,\n"
    "files and the statistics columns are described in volarium(1).";

/// Help lines fit a terminal 80 columns wide.
constexpr std::size_t kHelpWidth = 80;
// The names and their values take this much of the line, leaving 80 - 34 = 46 columns for the
// description beside them.
constexpr std::size_t kHelpNameWidth = 34;

/// The words of `text` in lines of at most `width` characters (a longer word has a line alone).
std::string wrapped(const std::string& text, std::size_t width) {
    // Reading word by word collapses every run of blanks, line breaks included, into one space or
    // one new break, so text with its own layout must not pass through here.
    std::istringstream words(text);
    std::string result;
    std::size_t lineLength = 0;
    for (std::string word; words >> word;) {
        // The 1 is the space before the word. At width 10, "every Nth frame" puts "every Nth" on
        // the first line, since 5 + 1 + 3 = 9, and moves "frame" to the next, since 9 + 1 + 5 =
        // 15. An empty line takes a word of any length, so a long one cannot loop or leave a blank
        // line.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            result += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            result += ' ';
            ++lineLength;
        }
        result += word;
        lineLength += word.size();
    }
    return result;
}

/// CLI11's help layout, with each option's description wrapped beside its name.
class WrappingFormatter : public CLI::Formatter {
public:
    // Wraps to what the name column leaves of the help's width. The column width is asked of the
    // formatter, so it follows whatever makeParser sets.
    std::string make_option_desc(const CLI::Option* option) const override {
        return wrapped(CLI::Formatter::make_option_desc(option), kHelpWidth - get_column_width());
    }
};

/// The command-line parser for the table, storing into `line` as it reads.
std::unique_ptr<CLI::App> makeParser(ParsedCommandLine& line) {
    // The callbacks added below keep references to `line`, so the caller must keep it alive, and
    // in place, for as long as the parser is used.
    auto app = std::make_unique<CLI::App>(wrapped(kDescription, kHelpWidth), "volarium");
    app->set_help_flag();  // --help is the table's own, so it takes no value like every flag
    // Unknown arguments are collected instead of raising an error, and firstError finds them with
    // remaining().
    app->allow_extras();   // reported below in the program's own words
    app->footer(kFooter);
    app->formatter(std::make_shared<WrappingFormatter>());
    app->get_formatter()->column_width(kHelpNameWidth);
    // As before, an option given twice takes its last value.
    app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // The row is a reference to the table's element, so capturing it by reference in the callbacks
    // stays valid after the loop has moved on.
    for (const OptionRow& row : optionTable()) {
        CLI::Option* option = nullptr;
        if (row.value.empty()) {
            // The reader's result is ignored for flags, which have no value to refuse; a flag's
            // reader that returned false would go unnoticed.
            option = app->add_flag_callback(
                row.name, [&line, &row] { row.read(line, ""); }, row.help);
            option->disable_flag_override();
        } else {
            const auto read = [&line, &row](const std::string& v) {
                if (!row.read(line, v)) {
                    const std::string why = row.why ? row.why(v) : "";
                    // This is caught in firstError as a ParseError and becomes the line's message.
                    // For "--seed abc" there is no `why`, so the text is 'abc' is not N, followed
                    // by the row's help with its limits.
                    throw CLI::ValidationError(row.name, "'" + v + "' is not " + row.value + ": " +
                                                             (why.empty() ? row.help : why));
                }
            };
            if (row.repeatable) {
                // CLI11 hands over all the values together, and each goes through the same reader
                // in turn, so the first bad one stops the rest.
                option = app->add_option_function<std::vector<std::string>>(
                    row.name,
                    [read](const std::vector<std::string>& values) {
                        for (const std::string& v : values) {
                            read(v);
                        }
                    },
                    row.help);
                // Overrides the take-last default set above, which would keep only the final
                // value.
                option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
                // One value for each time the option is given. Otherwise an option holding a
                // vector would also swallow the plain words after it, and a stray file name would
                // be read as another gust instead of being reported.
                option->allow_extra_args(false);
            } else {
                option = app->add_option_function<std::string>(row.name, read, row.help);
            }
            option->type_name(row.value);
        }
        option->group(row.group);
    }
    return app;
}

/// Whether two output names lead to one file, through links, "..", or as hard links.
bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    // The error-code form keeps a failed lookup from throwing. equivalent fails when the files are
    // not there yet, which is usual for outputs, and the names are then compared instead.
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) {
        return true;
    }
    // Names of files yet to be made: the same once links and ".." are resolved.
    const auto resolved = [](const std::string& name) {
        // weakly_canonical resolves the part of the path that exists and tidies the rest as text,
        // so "out/../a.csv" and "a.csv" match before either is made. When that fails, the name as
        // typed is compared.
        std::error_code error;
        const fs::path path = fs::weakly_canonical(fs::absolute(name, error), error);
        return error ? fs::path(name) : path;
    };
    return resolved(a) == resolved(b);
}

/// Two outputs writing one file would each spoil the other: names them, or says nothing. A
/// character device (the null device, a terminal) takes what each writes as it comes.
std::string sameFileError(const RunOptions& o) {
    // A new output option must be added here to be compared with the others. The save name is
    // first put through configurationFileName because the file written can differ from the text
    // given: "--save run" and "--stats run.ini" meet in one file.
    const std::pair<const char*, std::string> outputs[] = {
        {"--stats", o.statsPath},
        {"--trajectories", o.trajectoriesPath},
        {"--save", o.savePath.empty() ? "" : configurationFileName(o.savePath)},
        {"--chart", o.chartPath},
        {"--summary", o.summaryPath},
        {"--events", o.eventsPath},
        {"--state-hash", o.stateHashPath},
        {"--screenshot", o.screenshotPath},
        {"--video", o.videoPath},
    };
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        // Starting at i + 1 compares each pair once and no output with itself: 36 pairs for the 9
        // names. The earlier entry in the table is named first in the message.
        for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
            const std::string& a = outputs[i].second;
            const std::string& b = outputs[j].second;
            std::error_code ec;
            // Empty names are outputs not asked for, and "-" is standard output, whose clashes
            // firstError tests on its own. The file system is asked only once these cheap tests
            // have passed.
            if (!a.empty() && !b.empty() && a != "-" && b != "-" && sameFile(a, b) &&
                !std::filesystem::is_character_file(a, ec)) {
                return std::string(outputs[i].first) + " and " + outputs[j].first +
                       " name the same file, " + b;
            }
        }
    }
    return {};
}

/// The first thing wrong with the line, or nothing.
std::string firstError(const std::vector<std::string>& args, ParsedCommandLine& line) {
    const std::vector<OptionRow>& table = optionTable();
    // A flag given a value ("--help=1") and an option left without one get the table's words
    // rather than the parser's.
    for (const std::string& arg : args) {
        // Runs before the parser so that these two mistakes get the table's wording. The trailing
        // "=" in the comparison keeps a flag from matching a longer name that begins the same way.
        for (const OptionRow& row : table) {
            if (row.value.empty() && arg.rfind(row.name + "=", 0) == 0) {
                return row.name + " takes no value";
            }
            // Two forms lack a value: "--seed=" with nothing after it, and "--seed" as the last
            // argument. The addresses are compared because only the position tells the last
            // argument from an equal one earlier.
            if (!row.value.empty() &&
                (arg == row.name + "=" || (arg == row.name && &arg == &args.back()))) {
                return row.name + " needs a value: " + row.value;
            }
        }
    }
    // Parsing through this object fills `line` as a side effect. It stays alive below because the
    // mode check asks it which options were given.
    const std::unique_ptr<CLI::App> app = makeParser(line);
    try {
        std::vector<std::string> lastFirst(args.rbegin(), args.rend());  // as the parser takes them
        app->parse(lastFirst);
    } catch (const CLI::ParseError& e) {
        // Values a reader refused arrive here too, since CLI11's ValidationError is a ParseError.
        // What was stored before the throw stays in `line`.
        return e.what();
    }
    if (!app->remaining().empty()) {
        const std::string extra = app->remaining().front();
        // A dash at the front marks a mistyped option; anything else is a plain word, most likely
        // a file name, and gets the hint about --load. Only the first leftover is reported.
        if (extra.rfind('-', 0) != 0) {
            // A file name alone would fly a flock that is not the file's, as if it had been read.
            return "unexpected '" + extra +
                   "': every argument is an option, and a configuration file is loaded with "
                   "--load FILE";
        }
        return "unknown option '" + extra + "'";
    }
    const bool headless = line.options.mode == RunMode::Headless;
    for (const OptionRow& row : table) {
        // Asks what was typed on the line, not what the options hold, so settings brought in by
        // the starting options are not refused for their mode.
        if (app->count(row.name) == 0) {
            continue;
        }
        if (row.mode == Mode::HeadlessOnly && !headless) {
            return row.name + " only works with --headless";
        }
        if (row.mode == Mode::WindowOnly && headless) {
            return row.name + " only works in the window, without --headless";
        }
    }
    if (line.options.videoEveryGiven && line.options.videoPath.empty()) {
        return "--video-every needs --video";
    }
    if (line.options.videoFps > 0.0 && line.options.videoPath.empty()) {
        return "--video-fps needs --video";
    }
    // Tests the rate the film will really have, whether given or made from the step. At a step of
    // 1/60 s, filming every 120th frame makes 1 / (120 / 60) = 0.5 frames per second, which is
    // below 1 and refused. The negated form also refuses a rate that is no number.
    if (const double fps = filmFramesPerSecond(line.options);
        !line.options.videoPath.empty() && !(fps >= kMinVideoFps && fps <= kMaxVideoFps)) {
        return "--video: one frame filmed every " + std::to_string(line.options.videoEvery) +
               " of " + number(line.options.dt) + " s makes " + number(fps) +
               " frames per second, not " + number(kMinVideoFps) + ".." + number(kMaxVideoFps) +
               "; give --video-fps, or another --video-every or --dt";
    }
    // A headless picture or film is made from frames the run has drawn, so a run of 0 frames would
    // have nothing to put in it. The film is named when both are asked for.
    if (headless && (!line.options.videoPath.empty() || !line.options.screenshotPath.empty()) &&
        line.options.frames < 1) {
        return std::string(line.options.videoPath.empty() ? "--screenshot" : "--video") +
               " needs 1 frame or more";
    }
    if (const std::optional<VideoFormat> format = videoFormatOf(line.options.videoPath)) {
        const PictureSize asked{line.options.viewWidth, line.options.viewHeight};
        // Compares the number of pixels, not the sides, so a narrow but tall view can pass where
        // neither side matches the largest film's.
        if (const PictureSize most = largestFilm(*format); asked.pixels() > most.pixels()) {
            return "--view-size: " + sizeText(asked) + " is too large for " +
                   (*format == VideoFormat::Mp4 ? "an MP4" : "a WebM") + " film, which holds " +
                   "at most as many pixels as " + sizeText(most) +
                   " to keep its encoding within 1 GB of memory";
        }
    }
    // Skipped when a configuration is loaded, since the flock is then the file's and its size is
    // not known yet. `followed` counts from 0: with --flyers 4, follow:5 holds 4, and 4 >= 4 is
    // refused.
    if (const CameraStart& c = line.options.camera; c.mode == CameraStartMode::Follow &&
                                                    line.options.loadPath.empty() &&
                                                    c.followed >= line.options.flyers) {
        return "--camera: follow:" + std::to_string(c.followed + 1) + " names no flyer of " +
               std::to_string(line.options.flyers);
    }
    if (const std::string readOut = cameraReadOutError(line.options.camera); !readOut.empty()) {
        return readOut;
    }
    if (line.options.trajectoryEveryGiven && line.options.trajectoriesPath.empty()) {
        return "--trajectory-every needs --trajectories";
    }
    // This and the next two checks together cover the four outputs that can go to standard output,
    // pair by pair, since two CSVs or a CSV and a hash mixed in one stream could not be told
    // apart.
    if (line.options.statsPath == "-" && line.options.trajectoriesPath == "-") {
        return "--stats and --trajectories cannot both write to standard output";
    }
    if (line.options.eventsPath == "-" &&
        (line.options.statsPath == "-" || line.options.trajectoriesPath == "-")) {
        return std::string("--events and ") +
               (line.options.statsPath == "-" ? "--stats" : "--trajectories") +
               " cannot both write to standard output";
    }
    if (line.options.stateHashPath == "-") {
        const std::pair<const char*, const std::string*> streamed[] = {
            {"--stats", &line.options.statsPath},
            {"--trajectories", &line.options.trajectoriesPath},
            {"--events", &line.options.eventsPath}};
        // By now at most one of these three can be "-", because the checks above have returned for
        // any two of them, so the order of the list does not affect the message.
        for (const auto& [name, path] : streamed) {
            if (*path == "-") {
                return std::string(name) + " and --state-hash cannot both write to standard output";
            }
        }
    }
    if (!line.options.eventsPath.empty() && !line.options.hasHunt()) {
        return "--events needs --predators or --gust";
    }
    // Compares the settings as they end up, defaults included, so giving only a --maximum-speed
    // below the current minimum is refused as well.
    if (const FlyerAttributes& a = line.options.attributes; a.minimumSpeed > a.maximumSpeed) {
        return "--minimum-speed: " + number(a.minimumSpeed) + " is above the maximum speed, " +
               number(a.maximumSpeed);
    }
    // Left until the cheaper checks have passed, as it looks at the file system.
    if (const std::string same = sameFileError(line.options); !same.empty()) {
        return same;
    }
    // The count matters to the window only when it was given; without --frames it runs until
    // closed and whatever count the options hold is not tested.
    if (!headless && line.options.framesGiven && line.options.frames < 1) {
        return "--frames: the window needs 1 frame or more";
    }
    return {};
}

}  // namespace

// Starts from default options; the other overload does the work.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    return parseCommandLine(args, RunOptions{});
}

// Reads `args` over a copy of `start`, so whatever the line does not mention keeps the value it
// had there. Test `error` before using the result: after a failure the options hold whatever had
// been stored up to then.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const RunOptions& start) {
    ParsedCommandLine line;
    line.options = start;
    if (const std::string error = firstError(args, line); !error.empty()) {
        line.error = error + " (see volarium --help)";
        return line;
    }
    // Runs only on a line that passed every check, after the minimum and maximum speeds have been
    // compared, so a conflict between them is reported to the user first.
    applyAttributeLimits(line.options.attributes);
    return line;
}

std::string commandLineHelp() {
    // Nothing is parsed into it; makeParser needs a line for its callbacks to refer to, and it
    // outlives the parser, which is gone at the end of the next statement.
    ParsedCommandLine unused;
    return makeParser(unused)->help();
}

std::string versionLine() {
    return std::string("volarium ") + VOLARIUM_VERSION;
}

// Copies the same rows that --help and the parser use, in the same order, so documentation made
// from them cannot name an option the program does not read.
std::vector<OptionDoc> optionDocs() {
    std::vector<OptionDoc> docs;
    for (const OptionRow& row : optionTable()) {
        docs.push_back({row.group, row.name, row.value, row.help});
    }
    return docs;
}

}  // namespace volarium
