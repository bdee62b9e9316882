#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "config/config_file.h"
#include "files/file_result.h"

namespace volarium {

class Simulation;

/// What becomes of a file's records beyond the flock's size.
enum class ExtraRecords {
    /// Left unused, as the window does: it holds the flock it has, within the window's limit
    /// (200 flyers, or the larger flock it was started with).
    Unused,
    /// The flock first grows to hold them all (up to Simulation::kMaxHeadlessFlyers), and
    /// flyers beyond a smaller file's are removed at once: a run without a window flies the
    /// whole flock it was given, from its first frame.
    GrowTheFlock,
};

/// Reads the file and, only if all of it reads well, applies it to the flock: a bad file
/// changes nothing.
[[nodiscard]] FileResult loadConfiguration(const std::filesystem::path& path, Simulation& doc,
                                           ExtraRecords extra = ExtraRecords::Unused);

/// The same for a configuration's text in `in`; errors begin with `name`.
[[nodiscard]] FileResult loadConfiguration(std::istream& in, const std::string& name,
                                           Simulation& doc,
                                           ExtraRecords extra = ExtraRecords::Unused);

/// Applies a configuration already read (readConfiguration) as loadConfiguration applies a
/// file's: one that did not read well changes nothing, and its error is returned.
[[nodiscard]] FileResult applyLoadedConfiguration(LoadResult loaded, Simulation& doc,
                                                  ExtraRecords extra = ExtraRecords::Unused);

}  // namespace volarium
