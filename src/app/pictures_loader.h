#pragma once

#include <memory>

#include "headless/run_pictures.h"

namespace volarium {

/// The pictures a headless run's options ask for, from the picture module loaded on first use:
/// beside the program in the build tree, or in the library folder it is installed with. Null when
/// the options ask for none; when the module cannot be loaded, pictures whose preparation fails
/// with the reason, so the run stops before its first frame as for any picture it cannot make.
std::unique_ptr<RunPictures> loadRunPictures(const RunOptions& options);

}  // namespace volarium
