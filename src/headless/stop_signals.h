#pragma once

namespace volarium {

/// Has SIGINT, SIGTERM and SIGHUP ask a headless run to stop after its current frame, so that it
/// can remove its temporary files and leave every earlier file as it was, rather than die in the
/// middle of writing. A second such signal ends the process at once.
void catchStopSignals();

/// The first of those signals received since catchStopSignals, or 0.
int stopSignalReceived();

}  // namespace volarium
