/*
 * Passes SIGINT and SIGTERM to an event loop through a pipe made once, on the first successful
 * call.
 */
#include "platform/exit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace volarium {

namespace {

int writeEnd = -1;

extern "C" void onExitSignal(int signal) {
    // Only async-signal-safe calls here; the event loop reads the byte.
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
    // Restores the default action, so a second signal ends the process even when the loop is
    // stuck.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

}  // namespace

int catchExitSignals() {
    static int readEnd = -1;
    if (readEnd >= 0) {
        return readEnd;
    }
    int ends[2];
    // Non-blocking, so a full pipe cannot stall the handler.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return -1;
    }
    readEnd = ends[0];
    // Set before sigaction, since the handler can run as soon as it is installed.
    writeEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = onExitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return readEnd;
}

}  // namespace volarium
