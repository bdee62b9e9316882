// The "Flock Statistics" window in the real window: opened and closed from its key and menu, in
// full screen too, charting one point per simulated second from the statistics' own measure.

#include <QLineSeries>
#include <QMenuBar>
#include <QScreen>
#include <QValueAxis>
#include <cmath>

#include "charts/statistics_chart.h"
#include "main_win_fixture.h"
#include "stats/flock_statistics.h"
#include "ui/statistics_window.h"

namespace volarium {
namespace {

using test::MainWinTest;

class FlockStatisticsWindow : public MainWinTest {
protected:
    FlockStatisticsWindow() : MainWinTest(Clock::Manual) {}

    StatisticsWindow* statistics() const { return window->statisticsWindow(); }
    int samples() const { return statistics()->chart().sampleCount(); }

    /// Idle passes a tenth of a second apart on the manual clock, until the chart holds `count`
    /// samples or `seconds` have passed. After every sample it checks that the chart shows the
    /// flock as the statistics measure it then.
    bool flyUntilSamples(int count, int seconds = 5) {
        int seen = samples();
        for (int tenths = 0; samples() < count && tenths < seconds * 10; ++tenths) {
            manualTicks.advanceSeconds(0.1);
            window->idlePass();
            // Measured before events are served: a paint among them would step the flock on.
            if (samples() != seen) {
                seen = samples();
                expectNewestPointsAre(measureFlock(doc));
            }
            QApplication::processEvents();
        }
        return samples() >= count;
    }

    void expectNewestPointsAre(const FlockStatistics& measured) {
        const StatisticsChart& chart = statistics()->chart();
        for (std::size_t k = 0; k < StatisticsChart::kLines.size(); ++k) {
            const StatisticField& field = kStatisticFields[StatisticsChart::kLines[k].field];
            const double value = field.value(measured);
            if (std::isfinite(value)) {
                ASSERT_GT(chart.line(k).count(), 0) << field.column;
                EXPECT_EQ(chart.line(k).points().back().y(), value) << field.column;
            }
        }
    }

    QAction* menuAction() const {
        for (QAction* menu : window->QMainWindow::menuBar()->actions()) {
            for (QAction* item : menu->menu()->actions()) {
                if (item->text().startsWith("Flock S&tatistics")) {
                    return item;
                }
            }
        }
        return nullptr;
    }
};

TEST_F(FlockStatisticsWindow, OpensFromItsKeyAndChartsEachSimulatedSecond) {
    QAction* item = menuAction();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Flock S&tatistics\tSHIFT+S");
    EXPECT_FALSE(window->flockStatisticsShown());

    key(Qt::Key_S, Qt::ShiftModifier);
    ASSERT_TRUE(window->flockStatisticsShown());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statistics()));
    EXPECT_EQ(statistics()->windowTitle(), "Flock Statistics");
    window->idlePass();
    EXPECT_EQ(samples(), 1);  // at once, where the flock stands

    ASSERT_TRUE(flyUntilSamples(3));
    const QList<QPointF> points = statistics()->chart().line(0).points();
    ASSERT_EQ(points.size(), 3);
    // The first at the opening; each later one the first frame in a new whole second.
    EXPECT_EQ(std::floor(points[1].x()), std::floor(points[0].x()) + 1);
    EXPECT_EQ(std::floor(points[2].x()), std::floor(points[0].x()) + 2);
    EXPECT_GE(statistics()->chart().timeAxis().max(), points[2].x());

    // Stopped, no simulated second passes and the chart stands still.
    key(Qt::Key_Space);
    EXPECT_FALSE(flyUntilSamples(4, 3));
    key(Qt::Key_Space);

    key(Qt::Key_S, Qt::ShiftModifier);  // closed again
    EXPECT_FALSE(window->flockStatisticsShown());
    EXPECT_FALSE(statistics()->isVisible());
    EXPECT_FALSE(flyUntilSamples(4, 3));  // a closed chart measures nothing
}

TEST_F(FlockStatisticsWindow, OpensFromTheMenuAndInFullScreen) {
    menuAction()->trigger();
    ASSERT_TRUE(window->flockStatisticsShown());
    menuAction()->trigger();
    ASSERT_FALSE(window->flockStatisticsShown());

    key(Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(window->isFullScreenMode());
    key(Qt::Key_S, Qt::ShiftModifier);
    EXPECT_TRUE(window->flockStatisticsShown());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statistics()));
    window->idlePass();
    EXPECT_EQ(samples(), 1);  // a fresh chart for each opening
    key(Qt::Key_Escape);
    EXPECT_FALSE(window->isFullScreenMode());
    EXPECT_TRUE(window->flockStatisticsShown());
}

TEST_F(FlockStatisticsWindow, AHuntBringsItsChartOfTheFlyersReactingEachPredatorAndTheWind) {
    key(Qt::Key_S, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statistics()));
    ASSERT_TRUE(flyUntilSamples(2));
    EXPECT_FALSE(statistics()->huntShown());  // no hunt, no chart of it
    const int height = statistics()->height();

    key(Qt::Key_P, Qt::ControlModifier);
    key(Qt::Key_P, Qt::ControlModifier);
    key(Qt::Key_G, Qt::ControlModifier);
    // Measured as the statistics measure the hunt, at every sample.
    const HuntChart& hunt = statistics()->huntChart();
    for (int tenths = 0; tenths < 40; ++tenths) {
        manualTicks.advanceSeconds(0.1);
        const int before = hunt.sampleCount();
        window->idlePass();
        if (hunt.sampleCount() != before) {
            const HuntStatistics measured = measureFlock(doc).hunt;
            ASSERT_TRUE(measured.present);
            EXPECT_EQ(hunt.reactingLine().points().back().y(), measured.reacting);
            EXPECT_EQ(hunt.windLine().points().back().y(), measured.windSpeed);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(hunt.predatorLine(i).points().back().y(), measured.predatorNearest[i]);
            }
            EXPECT_EQ(hunt.predatorLine(2).count(), 0);  // no third predator
        }
        QApplication::processEvents();
    }
    EXPECT_TRUE(statistics()->huntShown());
    EXPECT_GT(hunt.windLine().count(), 0);
    EXPECT_GT(statistics()->height(), height);  // the window grew to hold it
    EXPECT_TRUE(window->screen()->availableGeometry().contains(statistics()->frameGeometry()));

    key(Qt::Key_S, Qt::ShiftModifier);
    key(Qt::Key_S, Qt::ShiftModifier);  // opened again during the hunt: with its chart at once
    EXPECT_TRUE(statistics()->huntShown());
}

}  // namespace
}  // namespace volarium
