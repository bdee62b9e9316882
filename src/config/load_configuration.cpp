#include "config/load_configuration.h"

#include <utility>

#include "config/config_file.h"
#include "config/flock_capture.h"

namespace volarium {

namespace {

/// Applies what was read only if all of it read well: a bad file changes nothing.
FileResult applyIfRead(LoadResult loaded, Simulation& doc) {
    if (!loaded.ok) {
        return {false, std::move(loaded.error)};
    }
    applyConfiguration(loaded.configuration, doc);
    return {true, {}};
}

}  // namespace

FileResult loadConfiguration(const std::filesystem::path& path, Simulation& doc) {
    return applyIfRead(readConfiguration(path), doc);
}

FileResult loadConfiguration(std::istream& in, const std::string& name, Simulation& doc) {
    return applyIfRead(readConfiguration(in, name), doc);
}

}  // namespace volarium
