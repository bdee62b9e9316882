#pragma once

#include "headless/run_pictures.h"
#include "run/run_options.h"

namespace volarium {

/// The module the program loads for a run's pictures, and the one function it looks up there:
/// makeOffscreenPictures, the caller owning what it returns.
inline constexpr const char* kPicturesModule = "volarium_pictures.so";
inline constexpr const char* kMakeRunPictures = "volarium_make_run_pictures";
using MakeRunPictures = RunPictures* (*)(const RunOptions& options);

}  // namespace volarium
