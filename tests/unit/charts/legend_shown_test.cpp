// The charts' legends stay shown in a window that paints whenever it likes: between a sample
// and the next turn of the event loop as much as after it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <functional>

#include "charts/statistics_chart.h"

namespace volarium {
namespace {

/// A sample of a hunt with `attacks` attacks and `catches` catches so far.
StatisticsSample huntSample(double t, int attacks, int catches) {
    StatisticsSample s;
    s.timeSeconds = t;
    s.statistics.polarization = 0.5;
    s.statistics.groups = 3;
    s.statistics.meanNearestNeighbour = 40.0;
    s.statistics.hunt.present = true;
    s.statistics.hunt.predators = 1;
    s.statistics.hunt.predatorNearest[0] = 120.0;
    s.statistics.hunt.attacks = attacks;
    s.statistics.hunt.catches = catches;
    s.statistics.hunt.reacting = 7;
    return s;
}

/// The legend entries a paint now would show: each named entry's text, visible in the scene.
int legendEntriesShown(const QChart& chart) {
    int shown = 0;
    for (const QLegendMarker* marker : chart.legend()->markers()) {
        if (marker->label().isEmpty()) {
            continue;
        }
        for (const QGraphicsItem* item : chart.scene()->items()) {
            const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            shown += text != nullptr && text->isVisible() &&
                     text->toPlainText() == marker->label() && chart.legend()->isAncestorOf(text);
        }
    }
    return shown;
}

int namedEntries(const QChart& chart) {
    int named = 0;
    for (const QLegendMarker* marker : chart.legend()->markers()) {
        named += !marker->label().isEmpty();
    }
    return named;
}

/// Each step done to a chart in a shown view, checked at once, with no turn of the event loop
/// that would lay the legend out again.
void expectLegendThroughout(SampleChart* chart, QSize size) {
    QChartView view(chart);
    view.resize(size);
    view.show();
    QApplication::processEvents();
    const int entries = namedEntries(*chart);
    ASSERT_GT(entries, 0);
    ASSERT_EQ(legendEntriesShown(*chart), entries) << "laid out";
    const struct {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"a first sample", [&] { chart->append(huntSample(0.0, 0, 0)); }},
        {"an attack marked", [&] { chart->append(huntSample(1.0, 1, 0)); }},
        {"a catch and an attack marked", [&] { chart->append(huntSample(2.0, 2, 1)); }},
        {"marks scrolled away", [&] { chart->keepLast(0.5); }},
        {"every sample cleared", [&] { chart->clearSamples(); }},
        {"marked again",
         [&] {
             chart->append({huntSample(5.0, 0, 0), huntSample(6.0, 3, 2)});
         }},
    };
    for (const auto& s : steps) {
        s.step();
        EXPECT_EQ(legendEntriesShown(*chart), entries) << s.what;
    }
}

TEST(ChartLegend, TheFlockChartsLegendStaysShownThroughEveryMark) {
    expectLegendThroughout(new StatisticsChart, StatisticsChart::kReadableSize);
}

TEST(ChartLegend, TheHuntChartsLegendStaysShownThroughEveryMark) {
    expectLegendThroughout(new HuntChart, HuntChart::kReadableSize);
}

TEST(ChartLegend, MarksSpanThePlotAndLeaveTheAxesAsTheLinesSetThem) {
    HuntChart chart;
    chart.append({huntSample(0.0, 0, 0), huntSample(1.0, 1, 0), huntSample(2.0, 1, 1)});
    const auto* left = qobject_cast<const QValueAxis*>(chart.axes(Qt::Vertical).front());
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->max(), 10.0);  // 7 flyers reacting: 0..10 in steps of 2
    // Each mark's line reaches the axis's top; what joins them lies below the plot.
    int tops = 0;
    for (const QAbstractSeries* series : chart.series()) {
        for (const QPointF& p : static_cast<const QLineSeries*>(series)->points()) {
            tops += p.y() == left->max() && (p.x() == 1.0 || p.x() == 2.0);
            EXPECT_TRUE(p.y() >= 0.0 || p.y() == -left->max());
        }
    }
    EXPECT_EQ(tops, 2);
    EXPECT_EQ(chart.marks().size(), 2u);
}

}  // namespace
}  // namespace volarium
