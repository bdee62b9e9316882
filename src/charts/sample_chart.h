#pragma once

#include <QChart>
#include <QColor>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "stats/statistics_series.h"

class QLineSeries;
class QValueAxis;

namespace volarium {

/// A run's samples as lines against simulated seconds, each line on one of three vertical axes:
/// one at the left and two at the right, the later one outside the earlier. A right axis whose
/// lines share a colour is drawn in it, and the legend names a line's axis when it is not the
/// left one. A run with predators or gusts has its attack starts, catches and gust starts marked
/// on the time axis as vertical lines, each at the first sample measuring it, and the time axis's
/// title says which is which; a chart without them has no marks.
class SampleChart : public QChart {
public:
    /// A vertical axis: its title, and whether it holds shares, shown 0..1 with the plot's grid,
    /// rather than fitted from 0 to its highest point.
    struct AxisLook {
        const char* title;
        bool share;
    };
    /// What a line draws: its value in a statistics sample (not a number where it has none),
    /// told `which` of its kind it is; its axis, left to right; its name in the legend, or none
    /// for a line drawn as the one before it and named with it; its colour, or the theme's.
    struct LineLook {
        double (*value)(const FlockStatistics& s, std::size_t which);
        std::size_t which;
        std::size_t axis;
        const char* legend;
        std::optional<QColor> colour;
    };

    /// `lines` must outlive the chart. With `keyToMarks`, the time axis's title says which mark
    /// is which while there are any; a chart drawn below one that says so need not.
    SampleChart(const std::array<AxisLook, 3>& axes, std::span<const LineLook> lines,
                bool keyToMarks = true);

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
    /// Line `k`'s points (a line skips samples where its value is not a number).
    const QLineSeries& line(std::size_t k) const { return *lines_[k]; }
    std::size_t lineCount() const { return lines_.size(); }
    const QValueAxis& timeAxis() const { return *timeAxis_; }

private:
    /// Fits the axes to the samples held.
    void fitAxes();
    /// Fits axis `a`, from 0, to the highest of its lines' points.
    void fitFromZero(std::size_t a);
    /// Marks what the hunt counted since the last sample, at `sample`'s time.
    void markEvents(const StatisticsSample& sample);
    void addMark(MarkKind kind, double time);
    /// Removes the marks before `oldest`, or every mark.
    void removeMarks(double oldest);
    /// Puts the marks held on their lines, up to the left axis's top.
    void drawMarks();

    static constexpr std::size_t kMarkKinds = 3;

    std::span<const LineLook> looks_;
    std::vector<QLineSeries*> lines_;
    QValueAxis* timeAxis_;
    std::array<QValueAxis*, 3> axes_{};
    std::array<bool, 3> shares_{};
    std::vector<double> times_;               ///< every sample's time, kept in step with the lines
    double span_ = 0.0;                       ///< the seconds kept, 0 for all
    std::optional<HuntStatistics> lastHunt_;  ///< the hunt at the last sample, when present
    bool keyToMarks_;
    std::vector<Mark> marks_;
    std::array<QLineSeries*, kMarkKinds> markLines_{};  ///< by MarkKind, every mark of a kind
    bool marksChanged_ = false;
    double marksTop_ = 0.0;  ///< the left axis's top when the marks were last drawn
};

}  // namespace volarium
