#pragma once

#include <string>
#include <vector>

#include "run/run_options.h"

namespace volarium {

/// One option of a run's flock and look, as a run's options hold it, in the command line's words.
struct OptionValue {
    std::string name;   ///< "flocking-radius": the option without its dashes
    std::string value;  ///< what the option reads back to the same value: "150", "on", "follow:3"
    /// The line needs it to give this value: the seed, --frames when given, a setting apart from
    /// its default, a landscape setting or --numbers when chosen, and every gust.
    bool given = false;
    bool operator==(const OptionValue&) const = default;
};

/// Every option that shapes a run's flock, its landscape and how it is drawn, in the order --help
/// lists them: the seed, --frames, the flock's settings, the landscape's (empty while not
/// chosen), the hunt's with one --gust for each gust, then the view's (--mesh, --draw-mode,
/// --numbers and the camera's start). Not the mode, the files or the pictures' size: a run
/// without a window given the same values flies the same flock. A number is written in the
/// fewest digits that read back to the very float or double the options hold.
std::vector<OptionValue> optionValues(const RunOptions& options);

/// The given values as arguments in the same order, "--seed=7", "--cohesion=off": read on the
/// defaults, with --headless, they give back the options' flock and look.
std::vector<std::string> optionArguments(const RunOptions& options);

}  // namespace volarium
