/*
 * Derives the table of flock settings from the command line's option docs and reads a setting's
 * present value out of a session. flockSettings builds the table on first use, leaving out the
 * options that do not describe a flock, and findSetting looks a row up by name. settingValue takes
 * such a row and tries its sources in turn: the exact stored number, then gusts or the load path
 * by kind, and last the worded settings, whose text it converts to suit the kind.
 */
#include "python/setting_table.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "cli/command_line.h"
#include "land/landscape.h"
#include "run/option_words.h"
#include "session/flock_session.h"
#include "sim/flyer_attributes.h"
#include "sim/hunt_settings.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

/// Options that ask for something other than a flock: the program's requests, the run's length
/// and its outputs, the window's own, and the pictures' (a module draws none).
constexpr std::array<std::string_view, 23> kNotSettings = {"--help",
                                                           "--version",
                                                           "--headless",
                                                           "--frames",
                                                           "--save",
                                                           "--stats",
                                                           "--chart",
                                                           "--trajectories",
                                                           "--trajectory-every",
                                                           "--summary",
                                                           "--state-hash",
                                                           "--events",
                                                           "--screenshot",
                                                           "--statistics-window",
                                                           "--video",
                                                           "--video-every",
                                                           "--video-fps",
                                                           "--view-size",
                                                           "--camera",
                                                           "--camera-distance",
                                                           "--camera-elevation",
                                                           "--draw-mode",
                                                           "--numbers"};

/// What a window changes while its flock flies, beside the fields of the switches, attributes
/// and hunt: the flock size slider, and the Predator Settings dialog's choices. The time step
/// is a run's own, changed between frames as a frame's length would be.
constexpr std::array<std::string_view, 6> kChangeable = {"--flyers",          "--dt",
                                                         "--predator-target", "--predator-pursuit",
                                                         "--prey-reaction",   "--remove-caught"};

template <typename Fields>
bool namedIn(const Fields& fields, const std::string& option) {
    return std::any_of(fields.begin(), fields.end(),
                       [&](const auto& f) { return option == std::string("--") + f.name; });
}

// The kind follows from the placeholder text in the option's doc, so rewording a placeholder there
// can change the type settingValue returns.
SettingKind kindOf(const OptionDoc& doc) {
    if (doc.name == "--gust") {
        return SettingKind::Gusts;
    }
    // Tested before the search for a bar below, which on|off would also match and so become a
    // Choice.
    if (doc.value == "on|off") {
        return SettingKind::Switch;
    }
    if (doc.value == "N") {
        return SettingKind::Whole;
    }
    if (doc.value == "FILE") {
        return SettingKind::Path;
    }
    return doc.value.find('|') != std::string::npos ? SettingKind::Choice : SettingKind::Number;
}

// Turns --predator-target into predator_target. The first two characters go unchecked, so the
// option must begin with two dashes.
std::string snakeCase(std::string option) {
    option.erase(0, 2);
    std::replace(option.begin(), option.end(), '-', '_');
    return option;
}

}  // namespace

const std::vector<FlockSetting>& flockSettings() {
    // The language runs this initialiser once even when threads race to it, and the const table
    // never grows, so pointers into it stay valid until the program exits.
    static const std::vector<FlockSetting> settings = [] {
        std::vector<FlockSetting> table;
        for (const OptionDoc& doc : optionDocs()) {
            // An option not listed in kNotSettings becomes a setting by default, so a new one that
            // does not concern the flock must be added there.
            if (std::find(kNotSettings.begin(), kNotSettings.end(), doc.name) !=
                kNotSettings.end()) {
                continue;
            }
            // One match in these four lists is enough: --dt is found in the first, the switches,
            // attributes and hunt settings by their field names.
            const bool changeable =
                std::find(kChangeable.begin(), kChangeable.end(), doc.name) != kChangeable.end() ||
                namedIn(kSwitchFields, doc.name) || namedIn(kAttributeFields, doc.name) ||
                namedIn(kHuntFields, doc.name);
            table.push_back(
                {snakeCase(doc.name), doc.name, kindOf(doc), doc.value, doc.help, changeable});
        }
        return table;
    }();
    return settings;
}

// Expects the snake_case name: remove_caught can be found, while --remove-caught gives null, as
// does frames, which the table leaves out. The pointer is into the table and is not the caller's
// to free.
const FlockSetting* findSetting(const std::string& name) {
    const std::vector<FlockSetting>& table = flockSettings();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const FlockSetting& s) { return s.name == name; });
    return it == table.end() ? nullptr : &*it;
}

namespace {

/// A number exactly as the flock holds it, for the settings the settings line writes rounded.
std::optional<double> exactNumber(const RunOptions& o, const std::string& option) {
    for (const AttributeField& f : kAttributeFields) {
        if (option == std::string("--") + f.name) {
            return o.attributes.*f.member;
        }
    }
    for (const HuntField& f : kHuntFields) {
        if (option == std::string("--") + f.name) {
            return o.hunt.*f.member;
        }
    }
    if (option == "--dt") {
        return o.dt;
    }
    if (option == "--predator-at") {
        return o.predatorsAt;
    }
    return std::nullopt;
}

}  // namespace

SettingValue settingValue(const FlockSession& session, const FlockSetting& setting) {
    const RunOptions o = session.current();
    if (const std::optional<double> number = exactNumber(o, setting.option)) {
        return *number;
    }
    if (setting.kind == SettingKind::Gusts) {
        std::vector<std::string> gusts;
        for (const Gust& g : o.gusts) {
            gusts.push_back(gustText(g));
        }
        return gusts;
    }
    if (setting.kind == SettingKind::Path) {
        // A flock with no load path gives the default SettingValue rather than an empty string.
        return o.loadPath.empty() ? SettingValue{} : SettingValue{o.loadPath};
    }
    // The rest as the settings line words them, the landscape's as it stands.
    std::vector<Setting> words = settingsOf(o);
    const std::vector<Setting> hunt = huntSettingsOf(o);
    const std::vector<Setting> land = landscapeSettingsOf(*session.doc().landscape());
    // The order decides a shared name: the search below takes the first match, so settingsOf goes
    // before the hunt's and the landscape's.
    words.insert(words.end(), hunt.begin(), hunt.end());
    words.insert(words.end(), land.begin(), land.end());
    // The words are looked up with the option's own hyphens, so --prey-reaction becomes
    // prey-reaction; setting.name, with its underscores, would not match.
    const std::string name = setting.option.substr(2);
    const auto it =
        std::find_if(words.begin(), words.end(), [&](const Setting& s) { return s.name == name; });
    if (it == words.end()) {
        return {};
    }
    switch (setting.kind) {
        case SettingKind::Switch:
            return it->value == onOffWord(true);
        case SettingKind::Whole:
            // Needs text that starts with a whole number; std::stoll throws on other text.
            return std::stoll(it->value);
        default:
            // Choices come back as their word, and so does a Number that exactNumber does not
            // cover.
            return it->value;
    }
}

}  // namespace volarium
