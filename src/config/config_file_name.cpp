#include "config/config_file_name.h"

#include "files/atomic_write.h"

namespace volarium {

std::string configurationFileName(std::string name) {
    // A folder's name gains nothing: saving to it is refused, not turned into a hidden ".ini".
    if (!namesAFile(name)) {
        return name;
    }
    if (!name.ends_with(".ini")) {
        name += ".ini";
    }
    return name;
}

}  // namespace volarium
