#pragma once

namespace volarium {

/// Turns SIGINT and SIGTERM into a byte on a pipe, so the program can end in good order from its
/// own event loop (putting the display back) rather than inside a signal handler. Returns the
/// pipe's reading end, or -1 when no pipe could be made (the signals then keep their default
/// action). A second signal of either kind ends the program at once.
int catchExitSignals();

}  // namespace volarium
