#pragma once

namespace volarium {

/// Holds SIGINT, SIGTERM and SIGHUP back until they are caught: the program's first step, so that
/// one sent while it starts waits, pending, for the program to be ready to end in good order,
/// rather than being lost or ending it half-way.
void holdStopSignals();

/// Has SIGINT, SIGTERM and SIGHUP ask a headless run to stop after its current frame, so that
/// it can remove its temporary files and leave every earlier file as it was, rather than die in
/// the middle of writing. A second such signal ends the process at once. Then lets them through:
/// one held back arrives now, as does one sent to a program started with them blocked.
void catchStopSignals();

/// Lets the signals through to whatever now takes them (the window's own handling).
void releaseStopSignals();

/// The first of those signals received since catchStopSignals, or 0.
int stopSignalReceived();

}  // namespace volarium
