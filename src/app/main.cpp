// Volarium's entry point: the desktop program, or with --headless the same simulation without
// a window.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/flock_app.h"
#include "headless/headless_run.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--headless") != args.end()) {
        return volarium::runHeadless(args, std::cout, std::cerr);
    }
    const bool display = std::getenv("DISPLAY") != nullptr ||
                         std::getenv("WAYLAND_DISPLAY") != nullptr ||
                         std::getenv("QT_QPA_PLATFORM") != nullptr;
    if (!display) {
        std::cerr << "volarium: no display to open a window on; run with --headless to fly the "
                     "flock without one\n";
        return 2;
    }
    return volarium::runDesktop(argc, argv, args);
}
