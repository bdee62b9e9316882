#include "headless/stop_signals.h"

#include <csignal>

namespace volarium {

namespace {

volatile std::sig_atomic_t received = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void onStopSignal(int signal) {
    // Only async-signal-safe work here: the run reads the flag after each frame.
    received = signal;
    for (const int s : kStopSignals) {
        std::signal(s, SIG_DFL);
    }
}

}  // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kStopSignals) {
        sigaction(s, &action, nullptr);
    }
}

int stopSignalReceived() {
    return received;
}

}  // namespace volarium
