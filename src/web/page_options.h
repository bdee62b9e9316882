#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "run/run_options.h"

namespace volarium {

/// The largest flock the page flies: past it, a browser's frame is no longer a frame.
inline constexpr int kPageMaxFlyers = 2000;

/// A page's address query as the command line's arguments: "?seed=7&v-formation=on&numbers" is
/// "--seed=7", "--v-formation=on", "--numbers". Each pair is one option given its value, a name
/// alone a flag; both are percent-decoded, "+" read as a space, as a form writes them.
std::vector<std::string> queryArguments(std::string_view query);

/// The arguments as the command line a user would type: "volarium --headless --seed 7
/// --numbers", each value apart from its option (joined by "=" when it starts with a dash) and
/// quoted for a shell where it needs it.
std::string commandLineOf(const std::vector<std::string>& args);

/// The arguments as a page's query, which queryArguments reads back: "?seed=7&cohesion=off&numbers"
/// for "--seed=7", "--cohesion=off", "--numbers"; each part percent-encoded where a query needs
/// it.
std::string queryOf(const std::vector<std::string>& args);

/// Why the page refuses the option `name` ("--save") whatever its value, or nothing: it has no
/// files, and its view fills the window.
std::string optionRefusal(const std::string& name);

/// What the page was asked for: its flock's options as the command line reads them, with
/// --headless, or a text to show instead.
struct PageRequest {
    CommandRequest request = CommandRequest::Run;
    RunOptions options;
    std::vector<std::string> args;  ///< the arguments read, --headless first
    std::string error;              ///< empty when the page flies these options
};

/// Reads the query as the command line reads its arguments, then refuses what the command line
/// takes but the page cannot do: a file to read or write (the page has none), a size for the
/// view (it fills the window), more than kPageMaxFlyers flyers.
PageRequest readPageQuery(std::string_view query);

/// Why the page cannot fly `flyers` flyers, or nothing.
std::string flockSizeRefusal(int flyers);

}  // namespace volarium
