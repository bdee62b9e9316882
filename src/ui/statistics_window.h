#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>
#include <optional>

#include "stats/statistics_series.h"

class QChartView;

namespace volarium {

class HuntChart;
class Simulation;
class StatisticsChart;

/// The "Flock Statistics" tool window: the flock's statistics as a live chart, one point for
/// each simulated second since it opened, the last two minutes in view, and below it the hunt's
/// chart once the run has predators or gusts. It measures only while shown, so closed it costs
/// the frame nothing; with the simulation stopped, no second passes and the charts stand still.
class StatisticsWindow : public QWidget {
public:
    /// The simulated seconds in view.
    static constexpr double kSecondsShown = 120.0;
    /// The smallest the window is made to open beside its owner: below it, the axes' titles are
    /// cut short and the lines squeezed past reading.
    static constexpr QSize kSmallestBeside{480, 300};

    explicit StatisticsWindow(QWidget* parent);

    /// Shows the window on top, beside `owner` on its screen and clear of `keepClear` (global
    /// coordinates; the owner's control panel), with the hunt's chart when `withHunt`: at the
    /// size the user last gave it, or else at the charts' readable size, made smaller where it
    /// has no room (see besideWindow).
    void openBeside(const QWidget& owner, const QRect& keepClear = {}, bool withHunt = false);

    /// After a frame: measures the flock when its simulated clock has passed into a new whole
    /// second, and at once on the first frame after the window opened. The first measure of a
    /// hunt brings the hunt's chart in, the window growing to hold it.
    void sampleIfDue(const Simulation& doc);
    const StatisticsChart& chart() const { return *chart_; }
    const HuntChart& huntChart() const { return *huntChart_; }
    bool huntShown() const;

protected:
    /// Each opening starts empty charts from the moment it opens.
    void showEvent(QShowEvent* event) override;

private:
    /// The size it opens at where there is room.
    QSize wantedSize(bool withHunt) const;
    void showHuntChart();

    StatisticsChart* chart_;  ///< owned by its chart view
    HuntChart* huntChart_;    ///< owned by its chart view
    QChartView* huntView_;
    std::optional<WholeSecondTicker> seconds_;
    std::optional<QSize> usersSize_;  ///< the size the user gave it, once they have
    QSize placed_;                    ///< the size the last opening gave it
};

}  // namespace volarium
