#pragma once

#include <filesystem>

#include "config/file_result.h"

namespace volarium {

class Simulation;

/// Reads the file and, only if all of it reads well, applies it to the flock: a bad file
/// changes nothing.
[[nodiscard]] FileResult loadConfiguration(const std::filesystem::path& path, Simulation& doc);

}  // namespace volarium
