#pragma once

#include <QSize>
#include <string>

#include "files/file_result.h"
#include "run/run_options.h"
#include "stats/statistics_series.h"

namespace volarium {

/// The size of a chart picture, in pixels.
inline constexpr QSize kChartImageSize{1000, 600};
/// The hunt's chart below it, for a run with predators or gusts.
inline constexpr QSize kHuntChartImageSize{1000, 400};

/// The picture's size for `series`: the flock's chart, and the hunt's below it when it has one.
QSize chartImageSize(const StatisticsSeries& series);

/// Draws `series` as a StatisticsChart under `title`, with its HuntChart below when the run had
/// predators or gusts, into a picture in `format`: its bytes. Without a QApplication it starts
/// one on Qt's offscreen platform for the drawing, so it needs no display.
std::string drawChartImage(const StatisticsSeries& series, const std::string& title,
                           ChartFormat format);

/// Draws the chart into a picture at `path`, PNG or SVG as its name ends, written as writeFile
/// writes.
FileResult writeChartImage(const StatisticsSeries& series, const std::string& title,
                           const std::string& path);

}  // namespace volarium
