#pragma once

#include <string>
#include <vector>

namespace volarium {

/// Runs the desktop program: the main window, and the idle-driven frame loop on a zero-interval
/// timer. Understands --frames N (quit after N frames and print the rate) and --screenshot
/// FILE.png (save the window just before quitting). Returns the exit code.
int runDesktop(int argc, char** argv, const std::vector<std::string>& args);

}  // namespace volarium
