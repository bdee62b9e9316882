#pragma once

#include <string>
#include <variant>
#include <vector>

namespace volarium {

class FlockSession;

/// What a setting's value is, as the command line's table says what its option takes.
enum class SettingKind {
    Number,  ///< "X", "SECONDS", "AT_S": a finite real
    Whole,   ///< "N"
    Switch,  ///< "on|off": a truth value
    Choice,  ///< one word of "a|b|c"
    Path,    ///< "FILE": a configuration to load
    Gusts,   ///< --gust, given as often as wanted
};

/// One setting of a flock: an option of the headless command line that shapes the flock, not an
/// output, under the option's name in snake case.
struct FlockSetting {
    std::string name;    ///< "flocking_radius"
    std::string option;  ///< "--flocking-radius"
    SettingKind kind;
    std::string value;  ///< what the option takes: "X", "on|off", "coastline|green|..."
    std::string help;   ///< the command line's help: its limits and its default
    /// Changed between steps as the window changes it while the flock flies; the others are
    /// given when the flock is made.
    bool changeable;
};

/// Every setting, in the order --help lists the options.
const std::vector<FlockSetting>& flockSettings();

/// The setting named `name` in snake case, or none.
const FlockSetting* findSetting(const std::string& name);

/// A setting's value: a number exactly as the flock holds it, a whole number, a truth value, a
/// word or a path (none when there is none), or the gusts as --gust writes them.
using SettingValue =
    std::variant<std::monostate, bool, long long, double, std::string, std::vector<std::string>>;

/// The setting's value in `session` now.
SettingValue settingValue(const FlockSession& session, const FlockSetting& setting);

}  // namespace volarium
