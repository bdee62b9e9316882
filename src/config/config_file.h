#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "config/flock_configuration.h"
#include "files/file_result.h"

namespace volarium {

/// Writes the configuration as text, one three-line block per record. An existing file is
/// replaced only once the new text is safely on disk.
[[nodiscard]] FileResult writeConfiguration(const FlockConfiguration& config,
                                            const std::filesystem::path& path);

/// The text writeConfiguration writes.
std::string configurationText(const FlockConfiguration& config);

/// A configuration read from a file, or why none could be.
struct LoadResult {
    bool ok = false;
    FlockConfiguration configuration;  ///< empty unless ok
    std::string error;                 ///< names the file and what is wrong; empty when ok
};

/// Reads a configuration file. Only the bracketed fields matter, so labels, spacing and line
/// ends may differ. A file that is short of the announced flyers or holds a field that is not a
/// number yields an error and no records at all.
[[nodiscard]] LoadResult readConfiguration(const std::filesystem::path& path);

/// Reads a configuration's text from `in` as readConfiguration(path) reads a file's; errors
/// begin with `name`.
[[nodiscard]] LoadResult readConfiguration(std::istream& in, const std::string& name);

}  // namespace volarium
