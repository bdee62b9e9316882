#include "config/config_file_name.h"

#include <filesystem>

namespace volarium {

std::string configurationFileName(std::string name) {
    // A folder's name gains nothing: saving to it is refused, not turned into a hidden ".ini".
    const std::filesystem::path file = std::filesystem::path(name).filename();
    if (file.empty() || file == "." || file == "..") {
        return name;
    }
    if (!name.ends_with(".ini")) {
        name += ".ini";
    }
    return name;
}

}  // namespace volarium
