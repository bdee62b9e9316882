// The time axis's ticks as drawn: at whole multiples of a 1, 2 or 5 step, each label at its own
// value, so a scrolling chart's ticks move with the samples rather than with the window.

#include <gtest/gtest.h>

#include <QLineSeries>
#include <algorithm>

#include "laid_out_chart.h"

namespace volarium {
namespace {

struct TimeTicksCase {
    const char* what;
    double kept;  ///< the seconds the chart keeps, 0 for all
    double first;
    double last;
    double every;
    const char* labels;  ///< as drawn, left to right
};

void PrintTo(const TimeTicksCase& c, std::ostream* os) {
    *os << c.what;
}

std::string caseName(const ::testing::TestParamInfo<TimeTicksCase>& info) {
    std::string name = info.param.what;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

class TimeAxisTicks : public ::testing::TestWithParam<TimeTicksCase> {};

TEST_P(TimeAxisTicks, StandAtTheirValues) {
    const TimeTicksCase& c = GetParam();
    test::LaidOutChart laid;
    laid.chart->keepLast(c.kept);
    StatisticsSeries series;
    for (double t = c.first; t <= c.last; t += c.every) {
        StatisticsSample sample;
        sample.timeSeconds = t;
        sample.statistics.polarization = 0.5;
        series.push_back(sample);
    }
    laid.chart->append(series);

    // The time axis's labels are the numbers below the plot.
    const double plotBottom = laid.chart->plotArea().bottom();
    std::vector<test::ShownText> ticks;
    for (const test::ShownText& shown : laid.texts()) {
        bool number = false;
        shown.text.toDouble(&number);
        if (number && shown.box.top() > plotBottom) {
            ticks.push_back(shown);
        }
    }
    std::sort(ticks.begin(), ticks.end(),
              [](const auto& a, const auto& b) { return a.box.center().x() < b.box.center().x(); });
    QStringList labels;
    for (const test::ShownText& tick : ticks) {
        labels << tick.text;
        const QPointF at =
            laid.chart->mapToPosition({tick.text.toDouble(), 0.0}, laid.chart->series().front());
        EXPECT_NEAR(tick.box.center().x(), at.x(), 1.0) << tick.text.toStdString();
    }
    EXPECT_EQ(labels.join(' ').toStdString(), c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    StatisticsChart, TimeAxisTicks,
    ::testing::Values(
        TimeTicksCase{"no samples", 0.0, 0.0, -1.0, 1.0, "0.0 0.2 0.4 0.6 0.8 1.0"},
        TimeTicksCase{"a few seconds", 0.0, 0.0, 5.0, 1.0, "0 1 2 3 4 5"},
        TimeTicksCase{"one second", 0.0, 0.0, 1.0, 0.5, "0.0 0.2 0.4 0.6 0.8 1.0"},
        TimeTicksCase{"a long run", 0.0, 0.0, 7200.0, 60.0, "0 1000 2000 3000 4000 5000 6000 7000"},
        TimeTicksCase{"the live span filling", 120.0, 0.0, 60.0, 1.0, "0 20 40 60 80 100 120"},
        TimeTicksCase{"the live span scrolling", 120.0, 0.5, 131.5, 1.0, "20 40 60 80 100 120"},
        TimeTicksCase{"the live span scrolled on", 120.0, 0.5, 140.5, 1.0, "40 60 80 100 120 140"}),
    caseName);

}  // namespace
}  // namespace volarium
