// Volarium's entry point: the desktop program, or with --headless the same simulation without
// a window.

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/flock_app.h"
#include "app/pictures_loader.h"
#include "charts/chart_image.h"
#include "cli/command_line.h"
#include "headless/headless_run.h"
#include "headless/stop_signals.h"

int main(int argc, char** argv) {
    using namespace volarium;
    // Before anything else: a stop sent while the program starts waits until it can be obeyed.
    holdStopSignals();
    const ParsedCommandLine line = parseCommandLine({argv + 1, argv + argc});
    if (!line.error.empty()) {
        std::cerr << "volarium: " << line.error << "\n";
        return 2;
    }
    // Help and version return before the display check, so both work on a machine without a
    // display.
    switch (line.request) {
        case CommandRequest::Help:
            std::cout << commandLineHelp();
            return 0;
        case CommandRequest::Version:
            std::cout << versionLine() << "\n";
            return 0;
        case CommandRequest::Run:
            break;
    }
    if (line.options.mode == RunMode::Headless) {
        // Comes before the run starts, which polls stopSignalReceived through the environment to
        // learn of a stop, including one held since the start of main.
        catchStopSignals();
        // The terminal test looks at stderr, not stdout, so redirecting the standard output leaves
        // its result unchanged.
        const HeadlessEnvironment environment{::isatty(STDERR_FILENO) == 1, drawChartImage,
                                              loadRunPictures, stopSignalReceived};
        return runHeadless(line.options, std::cout, std::cerr, environment);
    }
    // Only the presence of a variable counts, not its value. QT_QPA_PLATFORM is accepted by itself
    // because Qt can then use a platform such as offscreen, which needs neither X11 nor Wayland.
    const bool display = std::getenv("DISPLAY") != nullptr ||
                         std::getenv("WAYLAND_DISPLAY") != nullptr ||
                         std::getenv("QT_QPA_PLATFORM") != nullptr;
    if (!display) {
        std::cerr << "volarium: no display to open a window on; run with --headless to fly the "
                     "flock without one\n";
        return 2;
    }
    return runDesktop(argc, argv, line.options);
}
