#pragma once

#include "run/run_options.h"

namespace volarium {

/// Runs the desktop program: the main window, and the idle-driven frame loop on a zero-interval
/// timer, set up as the options say. With --frames N it quits after N frames and prints the
/// rate, saving the window to --screenshot FILE.png just before. Returns the exit code.
int runDesktop(int argc, char** argv, RunOptions options);

}  // namespace volarium
