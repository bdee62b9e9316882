#include "cli/option_arguments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "run/option_words.h"
#include "run/run_options.h"
#include "sim/flyer_attributes.h"
#include "sim/hunt_settings.h"

namespace volarium {

namespace {

/// `x` with `digits` significant digits, as "%g" writes it, though a whole part of more digits
/// than that is written in full: "90", not "9e+01".
std::string withDigits(double x, int digits) {
    const double magnitude = std::fabs(x);
    if (magnitude >= 1.0 && magnitude < 1e17) {
        digits = std::max(digits, static_cast<int>(std::floor(std::log10(magnitude))) + 1);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    return text;
}

/// The fewest digits that the command line, reading a double and keeping a float, reads back
/// to `x` itself.
std::string shortest(float x) {
    for (int digits = 1;; ++digits) {
        std::string text = withDigits(x, digits);
        if (static_cast<float>(std::strtod(text.c_str(), nullptr)) == x || digits >= 9) {
            return text;
        }
    }
}

/// The same for a value the options keep as a double.
std::string shortest(double x) {
    for (int digits = 1;; ++digits) {
        std::string text = withDigits(x, digits);
        if (std::strtod(text.c_str(), nullptr) == x || digits >= 17) {
            return text;
        }
    }
}

std::string cameraWords(const CameraStart& c) {
    switch (c.mode) {
        case CameraStartMode::Landscape:
            break;
        case CameraStartMode::Follow:
            return "follow:" + std::to_string(c.followed + 1);
        case CameraStartMode::Orbit:
            return "orbit:" + shortest(c.orbitDegreesPerSecond);
    }
    return "landscape";
}

template <typename T>
std::string optionalWords(const std::optional<T>& value) {
    return value ? std::to_string(*value) : std::string();
}
std::string optionalWords(const std::optional<bool>& on) {
    return on ? onOffWord(*on) : "";
}
template <typename Enum>
std::string optionalWords(const std::map<std::string, Enum>& words,
                          const std::optional<Enum>& value) {
    return value ? wordFor(words, *value) : std::string();
}

/// How a value's being given is decided: by the value differing from the default's, or by its
/// being there at all.
enum class Given { Always, WhenNotDefault, WhenChosen };

/// The values of `o`, each marked given as `given` says, against the defaults where it compares.
std::vector<std::pair<OptionValue, Given>> valuesOf(const RunOptions& o) {
    std::vector<std::pair<OptionValue, Given>> values;
    const auto add = [&](std::string name, std::string value, Given given) {
        values.push_back({{std::move(name), std::move(value), false}, given});
    };
    add("seed", std::to_string(o.seed), Given::Always);
    add("flyers", std::to_string(o.flyers), Given::WhenNotDefault);
    add("frames", o.framesGiven ? std::to_string(o.frames) : "", Given::WhenChosen);
    add("dt", shortest(o.dt), Given::WhenNotDefault);
    for (const SwitchField& f : kSwitchFields) {
        add(f.name, onOffWord(o.switches.*f.member), Given::WhenNotDefault);
    }
    for (const AttributeField& f : kAttributeFields) {
        add(f.name, shortest(o.attributes.*f.member), Given::WhenNotDefault);
    }
    // The landscape as the Landscape menu leaves it: a style, or none drawn after all.
    add("landscape", o.drawNothing ? "none" : optionalWords(styleWords(), o.style),
        Given::WhenChosen);
    add("shading", optionalWords(shadingWords(), o.shading), Given::WhenChosen);
    add("wireframe", optionalWords(o.wireframe), Given::WhenChosen);
    add("structure", optionalWords(structureWords(), o.structure), Given::WhenChosen);
    add("animate-sea", optionalWords(o.animateSea), Given::WhenChosen);
    add("heights", wordFor(heightsWords(), o.heights), Given::WhenNotDefault);
    add("predators", std::to_string(o.predators), Given::WhenNotDefault);
    add("predator-at", shortest(o.predatorsAt), Given::WhenNotDefault);
    for (const HuntField& f : kHuntFields) {
        add(f.name, shortest(o.hunt.*f.member), Given::WhenNotDefault);
    }
    add("predator-target", wordFor(targetWords(), o.hunt.target), Given::WhenNotDefault);
    add("predator-pursuit", wordFor(pursuitWords(), o.hunt.pursuit), Given::WhenNotDefault);
    add("prey-reaction", wordFor(reactionWords(), o.hunt.reaction), Given::WhenNotDefault);
    add("remove-caught", onOffWord(o.hunt.removeCaught), Given::WhenNotDefault);
    for (const Gust& gust : o.gusts) {
        add("gust", gustText(gust, [](auto x) { return shortest(x); }), Given::Always);
    }
    add("mesh", wordFor(meshWords(), o.meshType), Given::WhenNotDefault);
    add("camera", cameraWords(o.camera), Given::WhenNotDefault);
    add("camera-distance", optionalWords(o.camera.distance), Given::WhenChosen);
    add("camera-elevation", optionalWords(o.camera.elevation), Given::WhenChosen);
    add("draw-mode", wordFor(drawModeWords(), o.drawMode), Given::WhenNotDefault);
    add("numbers", optionalWords(o.numbers), Given::WhenChosen);
    return values;
}

}  // namespace

std::vector<OptionValue> optionValues(const RunOptions& options) {
    std::map<std::string, std::string> defaults;
    for (const auto& [value, given] : valuesOf(RunOptions{})) {
        defaults[value.name] = value.value;
    }
    std::vector<OptionValue> out;
    for (auto& [value, given] : valuesOf(options)) {
        value.given = given == Given::Always       ? true
                      : given == Given::WhenChosen ? !value.value.empty()
                                                   : value.value != defaults[value.name];
        out.push_back(std::move(value));
    }
    return out;
}

std::vector<std::string> optionArguments(const RunOptions& options) {
    std::vector<std::string> args;
    for (const OptionValue& v : optionValues(options)) {
        if (v.given) {
            args.push_back("--" + v.name + "=" + v.value);
        }
    }
    return args;
}

}  // namespace volarium
