#pragma once

#include <string>
#include <vector>

#include "cli/run_options.h"
#include "config/file_result.h"
#include "headless/statistics_series.h"

namespace volarium {

/// One run as one CSV row of a summary file that many runs append to (a parameter sweep): the
/// seed and every setting, the landscape's included, the simulated seconds, and for each
/// statistic its final value and its mean over the run's second half.
struct RunSummary {
    std::vector<Setting> settings;
    double simulatedSeconds = 0.0;
    StatisticsOutcome outcome;

    /// The column names, without line end.
    std::string header() const;
    /// The values, without line end; a value holding a comma or a quote is quoted.
    std::string row() const;
};

/// Whether appendSummary could add to `path` now: a file that can be made, or one that can be
/// written to and holds rows of the same columns. Leaves nothing behind.
FileResult checkCanAppendSummary(const std::string& path, const std::string& header);

/// Appends `row`, and first `header` when the file is new or empty, under an advisory lock on the
/// whole file: runs appending to one file at once never interleave or lose a row. A failed write
/// is undone, and a file of other columns is refused.
FileResult appendSummary(const std::string& path, const std::string& header,
                         const std::string& row);

}  // namespace volarium
