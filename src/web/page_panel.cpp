/*
 * Builds by hand the JSON texts that the page's control panel works from. Panel settings are
 * gathered as Control records, mostly from the option tables, then written group by group with the
 * matching help text; the page's state and statistics are read from a PageFront at the moment of
 * the call. Strings pass through one escaping helper and floating-point values through one number
 * helper, which keeps the result parseable. Each list places its own commas, so a new entry must
 * keep to the pattern of the loop around it.
 */
#include "web/page_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "run/option_words.h"
#include "sim/flyer_attributes.h"
#include "sim/hunt.h"
#include "sim/hunt_settings.h"
#include "web/page_front.h"

namespace volarium {

namespace {

/// A string as JSON writes it.
std::string text(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                // The cast keeps bytes from 0x80 up out of this branch where char is signed, so
                // the bytes of a UTF-8 letter pass through unchanged instead of counting as
                // negative control codes.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

/// A number as JSON writes it; null for one that is not finite.
std::string number(double x) {
    // JSON has no word for nan or infinity; printing one would make the whole text unreadable to a
    // parser.
    if (!std::isfinite(x)) {
        return "null";
    }
    char out[32];
    // Ten significant digits keep the largest seed, 4294967295, whole, where plain %g would give
    // 4.29497e+09.
    std::snprintf(out, sizeof out, "%.10g", x);
    return out;
}

std::string truth(bool b) {
    return b ? "true" : "false";
}

/// One setting of the panel.
struct Control {
    // The option's name without its dashes, which controlJson puts back to find the help. The
    // groups below fill these fields by position, so their order matters.
    std::string name;
    std::string label;
    std::string kind;  ///< whole, number, switch, choice
    std::vector<std::string> choices = {};
    // Unset means no limit, and the key is then left out of the JSON; a plain double could not
    // tell that from a limit of zero.
    std::optional<double> min = {};
    std::optional<double> max = {};
    std::string unit = {};
    bool setsUp = false;
};

// A std::map is walked in key order, so the words come out sorted, whatever order their table
// lists them in.
template <typename Enum>
std::vector<std::string> wordsOf(const std::map<std::string, Enum>& words) {
    std::vector<std::string> out;
    for (const auto& [word, value] : words) {
        out.push_back(word);
    }
    return out;
}

std::string controlJson(const Control& c, const std::vector<OptionDoc>& docs) {
    // A linear search by the full option name: "seed" looks for "--seed".
    const auto doc = std::find_if(docs.begin(), docs.end(),
                                  [&](const OptionDoc& d) { return d.name == "--" + c.name; });
    std::string out =
        "{\"name\":" + text(c.name) + ",\"label\":" + text(c.label) + ",\"kind\":" + text(c.kind);
    if (!c.choices.empty()) {
        out += ",\"choices\":[";
        for (std::size_t i = 0; i < c.choices.size(); ++i) {
            out += (i ? "," : "") + text(c.choices[i]);
        }
        out += "]";
    }
    if (c.min) {
        out += ",\"min\":" + number(*c.min);
    }
    if (c.max) {
        out += ",\"max\":" + number(*c.max);
    }
    if (!c.unit.empty()) {
        out += ",\"unit\":" + text(c.unit);
    }
    out += ",\"setsUp\":" + truth(c.setsUp);
    // The key is written even for a setting with no entry in the docs, whose help is then an empty
    // string.
    out += ",\"help\":" +
           text(doc == docs.end() ? "" : doc->name + " " + doc->value + ": " + doc->help);
    return out + "}";
}

}  // namespace

// The groups are collected first and written in one pass at the end, in the order they are pushed,
// which is the order the JSON arrays keep.
std::string panelJson() {
    std::vector<std::pair<std::string, std::vector<Control>>> groups;
    groups.push_back(
        {"The run",
         {{"seed", "Seed", "whole", {}, 0.0, std::numeric_limits<std::uint32_t>::max(), {}, true},
          {"flyers", "Flyers", "whole", {}, 0.0, kPageMaxFlyers},
          {"frames", "Stop at frame", "whole", {}, 0.0},
          {"dt", "Time step", "number", {}, {}, {}, "seconds"}}});
    std::vector<Control> switches;
    for (const SwitchField& f : kSwitchFields) {
        switches.push_back({f.name, f.label, "switch"});
    }
    groups.push_back({"Behaviour", switches});
    std::vector<Control> attributes;
    for (const AttributeField& f : kAttributeFields) {
        attributes.push_back({f.name, f.label, "number", {}, f.lowest, f.highest, f.unit});
    }
    groups.push_back({"Flight attributes", attributes});
    groups.push_back({"Look",
                      {{"mesh", "Shape", "choice", wordsOf(meshWords())},
                       {"draw-mode", "Drawing mode", "choice", wordsOf(drawModeWords())},
                       {"numbers", "Numbers", "choice", {"on", "off"}}}});
    std::vector<std::string> landscapes = wordsOf(styleWords());
    // Appended after the sorted style words, so it stays the last choice.
    landscapes.push_back("none");
    // Works on its own copy and returns it marked, so a short brace list can be wrapped in place
    // without spelling out limits and unit just to reach the last field.
    const auto setUp = [](Control c) {
        c.setsUp = true;
        return c;
    };
    groups.push_back({"Landscape",
                      {setUp({"landscape", "Landscape", "choice", landscapes}),
                       setUp({"shading", "Shading", "choice", wordsOf(shadingWords())}),
                       setUp({"wireframe", "Wireframe overlay", "switch"}),
                       setUp({"structure", "Structure", "choice", wordsOf(structureWords())}),
                       setUp({"animate-sea", "Animate sea", "switch"}),
                       setUp({"heights", "Heights", "choice", wordsOf(heightsWords())})}});
    std::vector<Control> hunt = {
        {"predators", "Predators", "whole", {}, 0.0, Hunt::kMaxPredators},
        setUp({"predator-at", "Release at", "number", {}, 0.0, {}, "seconds"})};
    for (const HuntField& f : kHuntFields) {
        hunt.push_back({f.name, f.label, "number", {}, f.lowest, f.highest, f.unit});
    }
    hunt.push_back({"predator-target", "Target", "choice", wordsOf(targetWords())});
    hunt.push_back({"predator-pursuit", "Pursuit", "choice", wordsOf(pursuitWords())});
    hunt.push_back({"prey-reaction", "Prey reaction", "choice", wordsOf(reactionWords())});
    hunt.push_back({"remove-caught", "Remove caught flyers", "switch"});
    groups.push_back({"Predators", hunt});

    // Fetched once here, since controlJson searches the list again for each control.
    const std::vector<OptionDoc> docs = optionDocs();
    std::string out = "{\"groups\":[";
    for (std::size_t g = 0; g < groups.size(); ++g) {
        out +=
            (g ? "," : "") + std::string("{\"title\":") + text(groups[g].first) + ",\"controls\":[";
        const std::vector<Control>& controls = groups[g].second;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            out += (i ? "," : "") + controlJson(controls[i], docs);
        }
        out += "]}";
    }
    return out + "]}";
}

std::string stateJson(const PageFront& page) {
    const PageView* view = page.view();
    // With no view there is no camera to describe, so the whole state is null and a reader must
    // test for that before taking any key.
    if (view == nullptr) {
        return "null";
    }
    std::string values;
    std::string gusts;
    for (const OptionValue& v : page.values()) {
        // Gusts share one option name, and a JSON object should hold a key once. They go to an
        // array of their own: seed 7 with two gusts gives one entry in values and two in gusts.
        if (v.name == "gust") {
            gusts += (gusts.empty() ? "" : ",") + text(v.value);
        } else {
            values += (values.empty() ? "" : ",") + text(v.name) + ":" + text(v.value);
        }
    }
    // The mode and the orbit come from the control itself, the target and the three numbers from
    // what the panel was last told to show.
    const CameraControl& control = view->control();
    const PageCameraPanel& panel = view->panel();
    const char* mode = control.cameraMode() == CameraMode::Boid       ? "boid"
                       : control.cameraMode() == CameraMode::Predator ? "predator"
                                                                      : "landscape";
    // values and gusts are already JSON and go in as they are; passing them through text again
    // would turn them into one quoted string.
    return "{\"frame\":" + number(static_cast<double>(page.frame())) +
           ",\"seconds\":" + number(page.simulatedSeconds()) +
           ",\"running\":" + truth(page.running()) +
           ",\"flyers\":" + std::to_string(page.flyerCount()) +
           ",\"predators\":" + std::to_string(page.predatorCount()) +
           ",\"setUps\":" + std::to_string(page.setUps()) + ",\"values\":{" + values +
           "},\"gusts\":[" + gusts + "],\"commandLine\":" + text(page.commandLine()) +
           ",\"query\":" + text(page.query()) + ",\"loaded\":" + text(page.loaded()) +
           ",\"camera\":{\"mode\":" + text(mode) + ",\"target\":" + text(panel.target()) +
           ",\"distance\":" + std::to_string(panel.distance()) +
           ",\"elevation\":" + std::to_string(panel.elevation()) +
           ",\"rotation\":" + std::to_string(panel.rotation()) +
           ",\"orbiting\":" + truth(control.orbiting()) + "}}";
}

// Taking the rows changes the page, hence the non-const reference: a second caller gets only the
// rows gathered since the first.
std::string statisticsJson(PageFront& page) {
    std::string rows;
    for (const std::vector<StatisticColumn>& row : page.takeStatistics()) {
        std::string columns;
        for (const StatisticColumn& c : row) {
            columns += (columns.empty() ? "" : ",") + text(c.name) + ":" + number(c.value);
        }
        // Even a row without columns leaves "{}" behind, so testing rows for emptiness is enough
        // to place the comma.
        rows += (rows.empty() ? "{" : ",{") + columns + "}";
    }
    return "{\"setUps\":" + std::to_string(page.setUps()) + ",\"rows\":[" + rows + "]}";
}

}  // namespace volarium
