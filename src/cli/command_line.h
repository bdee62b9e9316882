#pragma once

#include <string>
#include <vector>

#include "run/run_options.h"

namespace volarium {

/// What a command line asks for before any run: the run itself, or a text to print.
enum class CommandRequest { Run, Help, Version };

/// The result of reading a command line: options, or one line saying what is wrong.
struct ParsedCommandLine {
    CommandRequest request = CommandRequest::Run;
    RunOptions options;
    std::string error;  ///< empty when the line was understood; ends with a hint to see --help
};

/// Reads the arguments after the program name, for either mode: --headless picks the mode,
/// and an option that belongs to the other mode is an error.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

/// The same, reading the arguments on top of `start` rather than the defaults: how a front end
/// that changes one setting of a flying flock holds it to the command line's limits, with the
/// command line's message, given the others as they stand.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const RunOptions& start);

/// The --help text: every option, grouped, with its limits and default.
std::string commandLineHelp();

/// The --version line: the program's name and version.
std::string versionLine();

/// One option as the help lists it, for documents made from the same table (the manual page).
struct OptionDoc {
    std::string group;  ///< the heading it is listed under
    std::string name;   ///< "--flyers"
    std::string value;  ///< "N", "on|off"; empty for a flag
    std::string help;   ///< what it does, its limits and its default
};

/// Every option in the order --help lists them.
std::vector<OptionDoc> optionDocs();

}  // namespace volarium
