#pragma once

#include <QWidget>
#include <optional>

#include "stats/statistics_series.h"

namespace volarium {

class Simulation;
class StatisticsChart;

/// The "Flock Statistics" tool window: the flock's statistics as a live chart, one point for
/// each simulated second since it opened, the last two minutes in view. It measures only while
/// shown, so closed it costs the frame nothing; with the simulation stopped, no second passes and
/// the chart stands still.
class StatisticsWindow : public QWidget {
public:
    /// The simulated seconds in view.
    static constexpr double kSecondsShown = 120.0;

    explicit StatisticsWindow(QWidget* parent);

    /// Shows the window on top, beside `owner` on its screen (see besideWindow).
    void openBeside(const QWidget& owner);

    /// After a frame: measures the flock when its simulated clock has passed into a new whole
    /// second, and at once on the first frame after the window opened.
    void sampleIfDue(const Simulation& doc);
    const StatisticsChart& chart() const { return *chart_; }

protected:
    /// Each opening starts an empty chart from the moment it opens.
    void showEvent(QShowEvent* event) override;

private:
    StatisticsChart* chart_;  ///< owned by the chart view
    std::optional<WholeSecondTicker> seconds_;
};

}  // namespace volarium
