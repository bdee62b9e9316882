#include "config/config_file_name.h"

#include "files/atomic_write.h"
#include "files/straight_through.h"

namespace volarium {

std::string configurationFileName(std::string name) {
    // A folder's name gains nothing: saving to it is refused, not turned into a hidden ".ini".
    // Nor does a device's, pipe's or socket's, which the configuration is written through.
    if (!namesAFile(name) || writesStraightThrough(name)) {
        return name;
    }
    if (!name.ends_with(".ini")) {
        name += ".ini";
    }
    return name;
}

}  // namespace volarium
