#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "config/file_result.h"

namespace volarium {

class Simulation;

/// Reads the file and, only if all of it reads well, applies it to the flock: a bad file
/// changes nothing.
[[nodiscard]] FileResult loadConfiguration(const std::filesystem::path& path, Simulation& doc);

/// The same for a configuration's text in `in`; errors begin with `name`.
[[nodiscard]] FileResult loadConfiguration(std::istream& in, const std::string& name,
                                           Simulation& doc);

}  // namespace volarium
