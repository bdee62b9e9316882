#pragma once

#include <QChart>
#include <array>

#include "headless/statistics_series.h"

class QLineSeries;
class QValueAxis;

namespace volarium {

/// The flock's statistics as a chart against simulated seconds: the shares (polarization, milling
/// and the largest group's share) on a 0..1 axis at the left, the number of groups and the mean
/// nearest-neighbour distance on an axis of their own at the right, with a legend. The window's
/// live chart and a headless run's picture are both this chart.
class StatisticsChart : public QChart {
public:
    /// The statistics drawn, in the legend's order: an index into kStatisticFields and its axis.
    struct Line {
        std::size_t field;
        bool onShareAxis;
    };
    static const std::array<Line, 5> kLines;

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
    const QValueAxis& countAxis() const { return *countAxis_; }

private:
    /// Fits the axes to the samples held.
    void fitAxes();

    std::array<QLineSeries*, kLines.size()> lines_{};
    QValueAxis* timeAxis_;
    QValueAxis* shareAxis_;
    QValueAxis* countAxis_;
    std::vector<double> times_;  ///< every sample's time, kept in step with the lines
    double span_ = 0.0;          ///< the seconds kept, 0 for all
};

}  // namespace volarium
