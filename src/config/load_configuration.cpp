#include "config/load_configuration.h"

#include <utility>

#include "config/config_file.h"
#include "config/flock_capture.h"

namespace volarium {

FileResult loadConfiguration(const std::filesystem::path& path, Simulation& doc) {
    LoadResult loaded = readConfiguration(path);
    if (!loaded.ok) {
        return {false, std::move(loaded.error)};
    }
    applyConfiguration(loaded.configuration, doc);
    return {true, {}};
}

}  // namespace volarium
