#pragma once

#include <QChart>
#include <QSize>
#include <array>
#include <optional>
#include <vector>

#include "stats/statistics_series.h"

class QLineSeries;
class QValueAxis;

namespace volarium {

/// The flock's statistics as a chart against simulated seconds, each on an axis that reads as it
/// does: polarization, milling and the largest group's share on a 0..1 axis at the left, the
/// number of groups on an axis of its own at the right, and the mean nearest-neighbour distance,
/// in world units, on one farther right; the legend names a line's axis when it is not the left
/// one. The window's live chart and a headless run's picture are both this chart. A run with
/// predators or gusts has its attack starts, catches and gust starts marked on the time axis as
/// vertical lines, each at the first sample measuring it, and the time axis's title says which is
/// which; a chart without them has no marks.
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

    /// What a vertical mark on the time axis marks.
    enum class MarkKind { AttackStart, Catch, GustStart };
    struct Mark {
        MarkKind kind;
        double time;  ///< simulated seconds: the sample that first counted it
        bool operator==(const Mark&) const = default;
    };
    /// The marks the chart holds, in time order.
    std::vector<Mark> marks() const;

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
    /// Marks what the hunt counted since the last sample, at `sample`'s time.
    void markEvents(const StatisticsSample& sample);
    void addMark(MarkKind kind, double time);
    /// Removes the marks before `oldest`, or every mark.
    void removeMarks(double oldest);

    std::array<QLineSeries*, kLines.size()> lines_{};
    QValueAxis* timeAxis_;
    std::array<QValueAxis*, 3> scaleAxes_{};  ///< by Scale
    std::vector<double> times_;               ///< every sample's time, kept in step with the lines
    double span_ = 0.0;                       ///< the seconds kept, 0 for all
    std::optional<HuntStatistics> lastHunt_;  ///< the hunt at the last sample, when present
    std::vector<std::pair<Mark, QLineSeries*>> marks_;
};

}  // namespace volarium
