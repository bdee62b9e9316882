#pragma once

#include <QSize>
#include <string>

#include "files/file_result.h"
#include "stats/statistics_series.h"

namespace volarium {

/// The size of a chart picture, in pixels.
inline constexpr QSize kChartImageSize{1000, 600};

/// Draws `series` as a StatisticsChart under `title` into a picture at `path`: PNG or SVG, as its
/// name ends. The file is replaced whole or not at all. Without a QApplication it starts one on
/// Qt's offscreen platform for the drawing, so it needs no display.
FileResult writeChartImage(const StatisticsSeries& series, const std::string& title,
                           const std::string& path);

}  // namespace volarium
