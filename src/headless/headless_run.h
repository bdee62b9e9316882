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

/// Draws a run's statistics as a chart picture at `path`, in the format its name asks for, with
/// `title` above it. The desktop side provides it: charts are drawn with the window's toolkit.
using ChartWriter = std::function<FileResult(const StatisticsSeries& series,
                                             const std::string& title, const std::string& path)>;

/// What a run without a window takes from the program around it.
struct HeadlessEnvironment {
    /// Standard error is a terminal: a progress bar shows there.
    bool errorIsTerminal = false;
    /// Draws --chart; without one, --chart is refused before the run.
    ChartWriter writeChart;
    /// Draws --screenshot and --video; without one, they are refused before the run.
    RunPicturesMaker makePictures;
    /// The signal that asks the run to stop after its current frame, or 0 to go on.
    std::function<int()> stopSignal = [] { return 0; };
};

/// Runs the flock without a window: the document's own per-idle step and scene draw, frame
/// after frame, on a simulated clock that advances a fixed step, so the same arguments and seed
/// give the same flock bit for bit. Every file the run writes is checked before the first frame.
/// Returns the process exit code: 0 done, 1 a file could not be read or written (standard output
/// included), 128 + the signal when stopped by one, which leaves every file as it was. Messages
/// go to `err`, one line each.
int runHeadless(RunOptions options, std::ostream& out, std::ostream& err,
                const HeadlessEnvironment& environment = {});

}  // namespace volarium
