#pragma once

#include <QChart>
#include <QSize>
#include <array>

#include "stats/statistics_series.h"

class QLineSeries;
class QValueAxis;

namespace volarium {

/// The flock's statistics as a chart against simulated seconds, each on an axis that reads as it
/// does: polarization, milling and the largest group's share on a 0..1 axis at the left, the
/// number of groups on an axis of its own at the right, and the mean nearest-neighbour distance,
/// in world units, on one farther right; the legend names a line's axis when it is not the left
/// one. The window's live chart and a headless run's picture are both this chart.
class StatisticsChart : public QChart {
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

    /// Adds a sample after the last; time must not run back.
    void append(const StatisticsSample& sample);
    /// Adds samples after the last, in time order.
    void append(const StatisticsSeries& samples);
    /// Keeps only the samples of the last `seconds` of simulated time, and shows that span on the
    /// time axis: from the first sample's whole second while the span fills, then ending at the
    /// newest sample.
    void keepLast(double seconds);
    /// Removes every sample.
    void clearSamples();

    /// The samples the chart holds.
    int sampleCount() const;
    /// Line `k`'s points (a line skips samples where its statistic is not a number).
    const QLineSeries& line(std::size_t k) const { return *lines_[k]; }
    const QValueAxis& timeAxis() const { return *timeAxis_; }

private:
    /// Fits the axes to the samples held.
    void fitAxes();
    /// Fits the axis of `scale`, from 0, to the highest of its lines' points.
    void fitFromZero(Scale scale);

    std::array<QLineSeries*, kLines.size()> lines_{};
    QValueAxis* timeAxis_;
    std::array<QValueAxis*, 3> scaleAxes_{};  ///< by Scale
    std::vector<double> times_;               ///< every sample's time, kept in step with the lines
    double span_ = 0.0;                       ///< the seconds kept, 0 for all
};

}  // namespace volarium
