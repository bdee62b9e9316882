/*
 * A handler stores the stop signal's number in a flag the run polls, while the signal mask decides
 * when delivery can happen.
 */
#include "headless/stop_signals.h"

#include <signal.h>

#include <csignal>

namespace volarium {

namespace {

volatile std::sig_atomic_t received = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void onStopSignal(int signal) {
    // Only async-signal-safe work here: the run reads the flag after each frame.
    received = signal;
    // All three are reset, so SIGTERM after SIGINT also ends the process.
    for (const int s : kStopSignals) {
        std::signal(s, SIG_DFL);
    }
}

void maskStopSignals(int how) {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : kStopSignals) {
        sigaddset(&set, s);
    }
    sigprocmask(how, &set, nullptr);
}

}  // namespace

void holdStopSignals() {
    maskStopSignals(SIG_BLOCK);
}

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Restartable system calls resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int s : kStopSignals) {
        sigaction(s, &action, nullptr);
    }
    // Comes last: a pending signal is delivered during this call and needs its handler in place.
    releaseStopSignals();
}

void releaseStopSignals() {
    maskStopSignals(SIG_UNBLOCK);
}

int stopSignalReceived() {
    return received;
}

}  // namespace volarium
