#pragma once

#include <string>

namespace volarium {

/// Whether a file operation worked and, when it did not, why, in words for the user.
struct FileResult {
    bool ok = false;
    std::string error;  ///< names the file and the reason; empty on success
};

}  // namespace volarium
