#pragma once

#include <QSize>
#include <string>

#include "files/file_result.h"
#include "run/run_options.h"
#include "stats/statistics_series.h"

namespace volarium {

/// The size of a chart picture, in pixels.
inline constexpr QSize kChartImageSize{1000, 600};

/// Draws `series` as a StatisticsChart under `title` into a picture in `format`: its bytes.
/// Without a QApplication it starts one on Qt's offscreen platform for the drawing, so it needs
/// no display.
std::string drawChartImage(const StatisticsSeries& series, const std::string& title,
                           ChartFormat format);

/// Draws the chart into a picture at `path`, PNG or SVG as its name ends, written as writeFile
/// writes.
FileResult writeChartImage(const StatisticsSeries& series, const std::string& title,
                           const std::string& path);

}  // namespace volarium
