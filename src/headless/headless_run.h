#pragma once

#include <iosfwd>

#include "cli/run_options.h"

namespace volarium {

/// Runs the flock without a window: the document's own per-idle step and scene draw, frame
/// after frame, on a simulated clock that advances a fixed step, so the same arguments and seed
/// give the same flock bit for bit. Returns the process exit code: 0 done, 1 a file could not
/// be read or written. Messages go to `err`, one line each.
int runHeadless(RunOptions options, std::ostream& out, std::ostream& err);

}  // namespace volarium
