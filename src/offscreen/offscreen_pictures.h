#pragma once

#include <memory>

#include "headless/run_pictures.h"

namespace volarium {

/// A headless run's --screenshot and --video, drawn by the window's OpenGL code into an EGL
/// context with no display, the film encoded by FFmpeg: what the program plugs into the run.
/// Null when the options ask for no picture.
std::unique_ptr<RunPictures> makeOffscreenPictures(const RunOptions& options);

}  // namespace volarium
