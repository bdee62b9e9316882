#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "files/file_result.h"
#include "headless/run_pictures.h"
#include "run/run_options.h"
#include "stats/statistics_series.h"

namespace volarium {

/// Draws a run's statistics as a chart picture in `format`, with `title` above it, and gives the
/// picture's bytes, which the run writes with its other files. The desktop side provides it:
/// charts are drawn with the window's toolkit.
using ChartDrawer = std::function<std::string(const StatisticsSeries& series,
                                              const std::string& title, ChartFormat format)>;

/// What a run without a window takes from the program around it.
struct HeadlessEnvironment {
    /// Standard error is a terminal: a progress bar shows there.
    bool errorIsTerminal = false;
    /// Draws --chart; without one, --chart is refused before the run.
    ChartDrawer drawChart;
    /// Draws --screenshot and --video; without one, they are refused before the run.
    RunPicturesMaker makePictures;
    /// The signal that asks the run to stop after its current frame, or 0 to go on.
    std::function<int()> stopSignal = [] { return 0; };
};

/// Runs the flock without a window: the document's own per-idle step and scene draw, frame
/// after frame, on a simulated clock that advances a fixed step, so the same arguments and seed
/// give the same flock bit for bit. Every file the run writes is checked before the first frame.
/// Every file is put in place only once all of them are complete, so that a run which fails on any
/// leaves every earlier file as it was. Returns the process exit code: 0 done, 1 a file could not
/// be read or written (standard output included), 128 + the signal when stopped by one, which
/// leaves every file as it was. Messages go to `err`, one line each.
int runHeadless(RunOptions options, std::ostream& out, std::ostream& err,
                const HeadlessEnvironment& environment = {});

}  // namespace volarium
