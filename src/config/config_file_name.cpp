#include "config/config_file_name.h"

namespace volarium {

std::string configurationFileName(std::string name) {
    if (!name.ends_with(".ini")) {
        name += ".ini";
    }
    return name;
}

}  // namespace volarium
