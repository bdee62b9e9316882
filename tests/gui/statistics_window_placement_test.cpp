// Where the Flock Statistics window opens and how it stays in sight, on an X server without a
// window manager (Xvfb), where nothing else places or stacks a window.

#include <QScreen>

#include "charts/statistics_chart.h"
#include "land/landscape.h"
#include "main_win_fixture.h"
#include "sim/simulation.h"
#include "ui/statistics_window.h"
#include "x_stacking.h"

namespace volarium {
namespace {

using test::MainWinTest;

/// Waits for `window`'s outer geometry to be `expected` as the X server reports it.
::testing::AssertionResult standsAt(const QWidget& window, const QRect& expected) {
    if (QTest::qWaitFor([&] { return window.frameGeometry() == expected; }, 5000)) {
        return ::testing::AssertionSuccess();
    }
    const QRect at = window.frameGeometry();
    return ::testing::AssertionFailure()
           << "at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height()
           << ", not " << expected.x() << "," << expected.y() << " " << expected.width() << "x"
           << expected.height();
}

class StatisticsWindowPlacement : public MainWinTest {
protected:
    StatisticsWindow* statistics() const { return window->statisticsWindow(); }
    QRect available() const { return window->screen()->availableGeometry(); }

    void toggle() { key(Qt::Key_S, Qt::ShiftModifier); }
    /// Puts the main window at `placement` and opens the chart beside it.
    void openBesideWindowAt(const QRect& placement) {
        window->setGeometry(placement);
        ASSERT_TRUE(standsAt(*window, placement));
        toggle();
        ASSERT_TRUE(window->flockStatisticsShown());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(statistics()));
    }
};

TEST_F(StatisticsWindowPlacement, OpensBesideTheWindowOnTheScreen) {
    const QRect a = available();
    // At first at its own size, which has no room beside an 800 x 600 window on a 1024 x 768
    // screen, nor below it, nor even made smaller: over the window's view, left of its panel,
    // level with its top, and as wide as the view leaves it.
    const QRect wide(a.topLeft() + QPoint(0, 40), QSize(800, 600));
    openBesideWindowAt(wide);
    const QRect panel(window->panel().mapToGlobal(QPoint(0, 0)), window->panel().size());
    const QSize size(panel.left() - a.left(), StatisticsChart::kReadableSize.height());
    EXPECT_TRUE(standsAt(*statistics(), QRect(QPoint(a.left(), wide.top()), size)));
    EXPECT_FALSE(statistics()->frameGeometry().intersects(panel));
    toggle();
    ASSERT_FALSE(statistics()->isVisible());

    // Where there is room below the window, it opens there, made smaller rather than over the
    // window: 424 to the right, 368 below, of a 600 x 400 window.
    const QRect lower(a.topLeft(), QSize(600, 400));
    openBesideWindowAt(lower);
    EXPECT_TRUE(standsAt(*statistics(), QRect(QPoint(a.left(), lower.bottom() + 1),
                                              QSize(StatisticsChart::kReadableSize.width(),
                                                    a.bottom() - lower.bottom()))));
    EXPECT_FALSE(statistics()->frameGeometry().intersects(window->frameGeometry()));
    toggle();
    ASSERT_FALSE(statistics()->isVisible());

    // Made smaller, as a user may, it fits beside the window.
    const QSize small(300, 200);
    statistics()->resize(small);
    struct Case {
        const char* what;
        QRect window;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", QRect(a.left() + 20, a.top() + 30, 400, 300),
         QPoint(a.left() + 420, a.top() + 30)},
        {"room only on the left", QRect(a.right() + 1 - 420, a.top() + 100, 400, 300),
         QPoint(a.right() + 1 - 420 - small.width(), a.top() + 100)},
        {"low on the screen", QRect(a.left() + 20, a.bottom() + 1 - 100, 400, 300),
         QPoint(a.left() + 420, a.bottom() + 1 - small.height())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openBesideWindowAt(c.window);
        EXPECT_TRUE(standsAt(*statistics(), QRect(c.expected, small)));
        EXPECT_TRUE(a.contains(statistics()->frameGeometry()));
        EXPECT_FALSE(statistics()->frameGeometry().intersects(window->frameGeometry()));
        toggle();
        ASSERT_FALSE(statistics()->isVisible());
    }
}

TEST_F(StatisticsWindowPlacement, OpenBeforeFullScreenItStaysAboveTheFullScreenWindow) {
    // The view paints nothing but a magenta sky, a colour the chart never shows.
    window->viewSettings().backgroundColour = {1.0f, 0.0f, 1.0f};
    doc.landscape()->drawNothing();
    openBesideWindowAt(QRect(available().topLeft(), QSize(800, 600)));
    key(Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(window->isFullScreenMode());
    window->paintViews();

    EXPECT_TRUE(QTest::qWaitFor([&] { return test::stackedAbove(*statistics(), *window); }, 5000));
    EXPECT_TRUE(statistics()->isVisible());
    EXPECT_EQ(window->checkState(CommandId::FlockStatistics), 1);
    // Where the two overlap, the screen shows the chart, not the full-screen view.
    const QRect overlap = statistics()->frameGeometry() & window->frameGeometry();
    ASSERT_FALSE(overlap.isEmpty());
    const QPoint at = overlap.center();
    const QColor chartThere =
        statistics()->grab().toImage().pixelColor(statistics()->mapFromGlobal(at));
    ASSERT_NE(chartThere.name(), "#ff00ff");
    const auto screenThere = [&] {
        return window->screen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenThere() == chartThere; }, 5000))
        << "the screen shows " << screenThere().name().toStdString() << ", the chart "
        << chartThere.name().toStdString();
}

}  // namespace
}  // namespace volarium
