#pragma once

#include <QSize>
#include <array>

#include "charts/sample_chart.h"

namespace volarium {

/// The flock's statistics as a chart against simulated seconds, each on an axis that reads as it
/// does: polarization, milling and the largest group's share on a 0..1 axis at the left, the
/// number of groups on an axis of its own at the right, and the mean nearest-neighbour distance,
/// in world units, on one farther right. The window's live chart and a headless run's picture
/// are both this chart.
class StatisticsChart : public SampleChart {
public:
    /// The vertical axes, left to right.
    enum class Scale { ZeroToOne, Groups, Distance };
    /// The statistics drawn, in the legend's order: an index into kStatisticFields, its axis and
    /// its name in the legend.
    struct Line {
        std::size_t field;
        Scale scale;
        const char* legend;
    };
    static const std::array<Line, 5> kLines;
    /// The smallest size at which every axis title and legend entry shows whole (a text without
    /// room is cut short with an ellipsis): the window's chart opens at it.
    static constexpr QSize kReadableSize{820, 480};

    StatisticsChart();
};

/// The hunt as a chart against simulated seconds, for a run with predators or gusts: the flyers
/// alarmed at the left, each predator's distance to its nearest flyer at the right (one line for
/// each, all in one colour and named once) and the wind's speed farther right, with the hunt's
/// marks as the flock's chart has them. It is drawn below the flock's chart, whose time axis
/// says which mark is which.
class HuntChart : public SampleChart {
public:
    /// The lines: the flyers reacting, then one for each predator there may be, then the wind.
    static const std::array<LineLook, 2 + kMeasuredPredators> kLines;
    /// The smallest size at which every text shows whole, at the flock chart's width.
    static constexpr QSize kReadableSize{820, 340};

    HuntChart();
    /// Line of predator `i`, from 0.
    const QLineSeries& predatorLine(int i) const { return line(1 + static_cast<std::size_t>(i)); }
    const QLineSeries& reactingLine() const { return line(0); }
    const QLineSeries& windLine() const { return line(kLines.size() - 1); }
};

/// True when `series` comes from a run with predators or gusts, which its hunt chart shows.
bool hasHunt(const StatisticsSeries& series);

}  // namespace volarium
