/*
 * Feeds made-up samples to the charts of a run's statistics and checks their points, axes, legends
 * and marks, the room their texts get and the picture files written from them. sampleAt and
 * huntSeries derive values from the second alone, so the expected counts and axis ends can be
 * worked out by hand. Layout tests use a LaidOutChart, which reports the texts as placed. The
 * picture tests share a fixture with a fresh directory and a 91-sample series, call
 * writeChartImage and read the file back as pixels or as SVG.
 */
#include "charts/statistics_chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineSeries>
#include <QSvgRenderer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>

#include "charts/chart_image.h"
#include "laid_out_chart.h"
#include "svg_texts.h"

namespace volarium {
namespace {

namespace fs = std::filesystem;

/// A sample at `t` seconds with recognisable values: the shares rise with time, the groups cycle,
/// and the mean nearest-neighbour distance is unknown for the first five seconds.
StatisticsSample sampleAt(int t) {
    // The values can be traced back from t: at 90 s the polarization is 0.09, the groups are 90 %
    // 7 = 6 and the distance is 140. The tests count the points that the NaN distances cost, so
    // moving the five-second bound changes their numbers.
    StatisticsSample s;
    s.timeSeconds = t;
    s.statistics.polarization = t / 1000.0;
    s.statistics.milling = 0.5;
    s.statistics.largestGroupShare = 0.25;
    s.statistics.groups = t % 7;
    s.statistics.meanNearestNeighbour = t < 5 ? std::numeric_limits<double>::quiet_NaN() : 50.0 + t;
    return s;
}

TEST(StatisticsChart, KeepsTheLastTwoMinutesAndScrollsWithThem) {
    StatisticsChart chart;
    chart.keepLast(120.0);
    for (int t = 0; t <= 60; ++t) {
        chart.append(sampleAt(t));
    }
    EXPECT_EQ(chart.sampleCount(), 61);
    EXPECT_EQ(chart.timeAxis().min(), 0.0);  // the span from the start, filling up
    EXPECT_EQ(chart.timeAxis().max(), 120.0);
    // 61 samples less the five at 0 to 4 s. A line can hold fewer points than the chart holds
    // samples, so an index into one is no index into the other.
    EXPECT_EQ(chart.line(4).count(), 56);  // no point where the distance is unknown

    for (int t = 61; t <= 200; ++t) {
        chart.append(sampleAt(t));
    }
    // At 200 s the span kept runs from 80 to 200 s, and the sample exactly on its lower edge
    // stays, which makes 121 rather than 120.
    EXPECT_EQ(chart.sampleCount(), 121);
    EXPECT_EQ(chart.timeAxis().min(), 80.0);
    EXPECT_EQ(chart.timeAxis().max(), 200.0);
    for (std::size_t k = 0; k < StatisticsChart::kLines.size(); ++k) {
        EXPECT_EQ(chart.line(k).count(), 121) << k;
        EXPECT_EQ(chart.line(k).at(0).x(), 80.0) << k;
    }
    EXPECT_EQ(chart.line(0).at(120).y(), 0.2);  // polarization at 200 s

    chart.clearSamples();
    EXPECT_EQ(chart.sampleCount(), 0);
    EXPECT_EQ(chart.line(0).count(), 0);

    // Opened late, the span starts at the first sample's whole second.
    StatisticsSample late = sampleAt(300);
    // Clearing has to forget the old span as well as the points. 300.4 is taken down to 300, and
    // the end is reckoned from there: 300 + 120 = 420, not 420.4.
    late.timeSeconds = 300.4;
    chart.append(late);
    EXPECT_EQ(chart.timeAxis().min(), 300.0);
    EXPECT_EQ(chart.timeAxis().max(), 420.0);
}

/// The vertical axis of `chart`'s line `k`.
const QValueAxis* verticalAxisOf(StatisticsChart& chart, std::size_t k) {
    // Relies on the chart's series standing in the order of its lines, so that series k belongs to
    // line k. Null covers both a wrong number of vertical axes and an axis of another class; the
    // caller asserts on it before reading the axis.
    const QList<QAbstractAxis*> axes = chart.axes(Qt::Vertical, chart.series().at(k));
    return axes.size() == 1 ? qobject_cast<const QValueAxis*>(axes.front()) : nullptr;
}

TEST(StatisticsChart, EachLineHasAnAxisOfItsKindAndTheLegendSaysWhich) {
    test::LaidOutChart<> laid;
    const StatisticsChart& chart = *laid.chart;
    StatisticsSeries series;
    for (int t = 0; t <= 90; ++t) {  // up to 6 groups, while the distance reaches 140
        series.push_back(sampleAt(t));
    }
    laid.chart->append(series);
    // One row for each line, paired by index in the loop below. The axis ends follow from the
    // samples: at most 6 groups get an axis up to 10, the longest distance, 50 + 90 = 140, gets
    // one up to 250, and the shares keep 0 to 1 however small they are.
    struct Expected {
        const char* legend;
        const char* axisTitle;
        Qt::Alignment side;
        double axisMax;
    };
    const char* const unitTitle = "Polarization, milling, largest group share";
    const char* const distanceTitle = "Mean nearest-neighbour distance (world units)";
    const Expected expected[] = {
        {"Polarization", unitTitle, Qt::AlignLeft, 1.0},
        {"Milling", unitTitle, Qt::AlignLeft, 1.0},
        {"Largest group share", unitTitle, Qt::AlignLeft, 1.0},
        {"Groups (right axis)", "Groups", Qt::AlignRight, 10.0},
        {"Nearest-neighbour distance (far right axis)", distanceTitle, Qt::AlignRight, 250.0},
    };
    ASSERT_EQ(std::size(expected), StatisticsChart::kLines.size());
    for (std::size_t k = 0; k < StatisticsChart::kLines.size(); ++k) {
        const QLineSeries& line = chart.line(k);
        const Expected& e = expected[k];
        EXPECT_EQ(line.name().toStdString(), e.legend);
        const QValueAxis* axis = verticalAxisOf(*laid.chart, k);
        ASSERT_NE(axis, nullptr) << e.legend;
        EXPECT_EQ(axis->titleText().toStdString(), e.axisTitle) << e.legend;
        EXPECT_EQ(axis->alignment(), e.side) << e.legend;
        EXPECT_EQ(axis->min(), 0.0) << e.legend;
        EXPECT_EQ(axis->max(), e.axisMax) << e.legend;  // each count fills its own axis
        if (e.side == Qt::AlignRight) {  // a right axis is drawn in its line's colour
            EXPECT_EQ(axis->labelsColor(), line.color()) << e.legend;
        }
    }
    EXPECT_EQ(chart.timeAxis().titleText(), "Simulated time (seconds)");
    EXPECT_TRUE(chart.legend()->isVisible());

    // As the legend says: the groups' axis right of the plot, the distance's farther right.
    std::map<QString, QRectF> shown;
    // Keyed by the text, so a tick label that repeats on several axes keeps its last box. The
    // titles are asserted to be there before they are looked up, as operator[] would add an empty
    // box for a missing one.
    for (const test::ShownText& text : laid.texts()) {
        shown[text.text] = text.box;
    }
    ASSERT_TRUE(shown.contains("Groups") && shown.contains(distanceTitle));
    EXPECT_GT(shown["Groups"].left(), chart.plotArea().right());
    EXPECT_GT(shown[distanceTitle].left(), shown["Groups"].right());
}

TEST(StatisticsChart, ShowsEveryTextWholeAtTheWindowsSizeAndThePictures) {
    for (const QSize size : {StatisticsChart::kReadableSize, kChartImageSize}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        test::LaidOutChart<> laid(size);
        StatisticsSeries series;
        for (int t = 0; t <= 7200; t += 60) {  // long labels on every axis
            StatisticsSample s = sampleAt(t);
            s.statistics.groups = 200;
            s.statistics.meanNearestNeighbour = 2500.0;
            series.push_back(s);
        }
        laid.chart->append(series);
        const QStringList texts = laid.textsShownWhole(size);
        for (std::size_t k = 0; k < StatisticsChart::kLines.size(); ++k) {
            EXPECT_TRUE(texts.contains(laid.chart->line(k).name()))
                << laid.chart->line(k).name().toStdString();
        }
        for (const QAbstractAxis* axis : laid.chart->axes()) {
            EXPECT_TRUE(texts.contains(axis->titleText())) << axis->titleText().toStdString();
        }
    }
}

/// Samples of a run with a hunt: an attack begun in every fifth second, a catch in every tenth, a
/// gust in the 30th.
StatisticsSeries huntSeries(int seconds) {
    // The counts are running totals, not events: integer division holds the attacks at 1 from 5 to
    // 9 s and lifts them to 2 at 10 s. The chart has to find an event where a total rises from one
    // sample to the next. A series shorter than 30 s has no gust.
    StatisticsSeries series;
    for (int t = 0; t <= seconds; ++t) {
        StatisticsSample s = sampleAt(t);
        s.statistics.hunt.present = true;
        s.statistics.hunt.attacks = t / 5;
        s.statistics.hunt.catches = t / 10;
        s.statistics.hunt.gustsStarted = t >= 30 ? 1 : 0;
        series.push_back(s);
    }
    return series;
}

TEST(StatisticsChart, MarksAttacksCatchesAndGustsOnlyForAHunt) {
    using Kind = StatisticsChart::MarkKind;
    StatisticsChart plain;
    // The series count of an empty chart is the yardstick: a run without a hunt must add none, and
    // the hunt's chart must come back to it once cleared.
    const int before = static_cast<int>(plain.series().size());
    for (int t = 0; t <= 60; ++t) {
        plain.append(sampleAt(t));
    }
    EXPECT_TRUE(plain.marks().empty());
    EXPECT_EQ(static_cast<int>(plain.series().size()), before);
    EXPECT_EQ(plain.timeAxis().titleText(), "Simulated time (seconds)");

    StatisticsChart hunt;
    hunt.append(huntSeries(31));
    const std::vector<StatisticsChart::Mark> marks = hunt.marks();
    // Within 0 to 31 s the attacks rise at 5, 10, 15, 20, 25 and 30 s, six times, and the catches
    // at 10, 20 and 30 s, three times. A total that merely stays up adds no mark.
    EXPECT_EQ(std::count_if(marks.begin(), marks.end(),
                            [](const auto& m) { return m.kind == Kind::AttackStart; }),
              6);
    EXPECT_EQ(std::count_if(marks.begin(), marks.end(),
                            [](const auto& m) { return m.kind == Kind::Catch; }),
              3);
    EXPECT_NE(std::find(marks.begin(), marks.end(), StatisticsChart::Mark{Kind::GustStart, 30.0}),
              marks.end());
    EXPECT_NE(std::find(marks.begin(), marks.end(), StatisticsChart::Mark{Kind::Catch, 20.0}),
              marks.end());
    EXPECT_TRUE(hunt.timeAxis().titleText().startsWith("Simulated time (seconds); marked: "));

    // The live chart's marks go with its samples.
    hunt.keepLast(10.0);
    // The last sample is at 31 s, so 10 s kept leave 21 s onward: the attacks at 25 and 30 s stay,
    // those up to 20 s go. keepLast comes after the samples here, so it has to trim what the chart
    // already holds.
    for (const StatisticsChart::Mark& m : hunt.marks()) {
        EXPECT_GE(m.time, 21.0);
    }
    hunt.clearSamples();
    EXPECT_TRUE(hunt.marks().empty());
    EXPECT_EQ(static_cast<int>(hunt.series().size()), before);
    EXPECT_EQ(hunt.timeAxis().titleText(), "Simulated time (seconds)");
}

TEST(StatisticsChart, AHuntsChartShowsEveryTextWhole) {
    for (const QSize size : {StatisticsChart::kReadableSize, kChartImageSize}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        test::LaidOutChart<> laid(size);
        laid.chart->append(huntSeries(120));
        laid.textsShownWhole(size);
    }
}

TEST(HuntChart, ShowsEveryTextWholeAtTheWindowsSizeAndThePictures) {
    for (const QSize size : {HuntChart::kReadableSize, kHuntChartImageSize}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        test::LaidOutChart<HuntChart> laid(size);
        StatisticsSeries series = huntSeries(7200);
        for (StatisticsSample& s : series) {  // long labels on every axis
            // The count and the distances have to be raised together: a distance beyond the count
            // is not plotted, as the next test shows.
            s.statistics.hunt.predators = kMeasuredPredators;
            s.statistics.hunt.predatorNearest.fill(2500.0);
            s.statistics.hunt.reacting = 200;
            s.statistics.hunt.windSpeed = 3000.0;
        }
        laid.chart->append(series);
        const QStringList texts = laid.textsShownWhole(size);
        // One entry for the predators, however many there are.
        const QStringList legend{"Flyers reacting", "Each predator's nearest flyer (right axis)",
                                 "Wind speed (far right axis)"};
        for (const QString& entry : legend) {
            EXPECT_TRUE(texts.contains(entry)) << entry.toStdString();
        }
        // contains would also pass if each predator's line brought an entry of its own; the count
        // shows that they share one.
        EXPECT_EQ(texts.count(legend[1]), 1);
        for (const QAbstractAxis* axis : laid.chart->axes()) {
            EXPECT_TRUE(texts.contains(axis->titleText())) << axis->titleText().toStdString();
        }
    }
}

TEST(HuntChart, PlotsTheFlyersReactingEachPredatorFlyingAndTheWind) {
    HuntChart chart;
    StatisticsSeries series = huntSeries(3);
    for (StatisticsSample& s : series) {
        s.statistics.hunt.predators = s.timeSeconds >= 2 ? 2 : 1;  // the second comes later
        s.statistics.hunt.predatorNearest[0] = 300.0 - s.timeSeconds;
        // Set from the first sample on, although this predator comes at 2 s: it is the count, not
        // the value, that must keep its points at 0 and 1 s off the chart.
        s.statistics.hunt.predatorNearest[1] = 500.0;
        s.statistics.hunt.reacting = static_cast<int>(s.timeSeconds) * 4;
        s.statistics.hunt.windSpeed = 150.0;
    }
    // Infinity marks a predator with no flyer to measure. On the last of the four samples it costs
    // the first predator's line its point at 3 s and leaves the other lines whole.
    series[3].statistics.hunt.predatorNearest[0] = std::numeric_limits<double>::infinity();
    chart.append(series);
    EXPECT_EQ(chart.reactingLine().points(), (QList<QPointF>{{0, 0}, {1, 4}, {2, 8}, {3, 12}}));
    EXPECT_EQ(chart.windLine().count(), 4);
    // No point where a predator has no flyer to measure, or has not come yet.
    EXPECT_EQ(chart.predatorLine(0).points(), (QList<QPointF>{{0, 300}, {1, 299}, {2, 298}}));
    EXPECT_EQ(chart.predatorLine(1).points(), (QList<QPointF>{{2, 500}, {3, 500}}));
    EXPECT_EQ(chart.predatorLine(2).count(), 0);
    EXPECT_EQ(chart.predatorLine(0).color(), chart.predatorLine(15).color());
}

TEST(StatisticsChart, TakesValuesBeyondReasonAndStillLaysOut) {
    const double huge = std::numeric_limits<double>::max();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 0 keeps the whole run, 120 a scrolling span. Near the greatest double, adding or taking away
    // 120 changes nothing, so the two ends of a span could fall together; that is why the axes are
    // checked for a lower end truly below the upper one, besides being finite.
    for (const double kept : {0.0, 120.0}) {
        test::LaidOutChart<> laid;
        laid.chart->keepLast(kept);
        for (const double t : {0.0, 1.0, huge, inf, nan}) {
            StatisticsSample s = sampleAt(3);
            s.timeSeconds = t;
            s.statistics.meanNearestNeighbour = t;
            s.statistics.polarization = -t;
            laid.chart->append(s);
            EXPECT_FALSE(laid.texts().empty());
            for (const QAbstractAxis* axis : laid.chart->axes()) {
                const auto* values = qobject_cast<const QValueAxis*>(axis);
                ASSERT_NE(values, nullptr);
                EXPECT_TRUE(std::isfinite(values->min()) && std::isfinite(values->max()))
                    << axis->titleText().toStdString() << " after " << t;
                EXPECT_LT(values->min(), values->max()) << axis->titleText().toStdString();
            }
        }
    }
}

// The directory carries the running test's name, so the tests of this fixture do not meet in one
// another's files, even when run at once. The name is read while the fixture is constructed, when
// googletest has already set the current test; outside a test current_test_info is null.
class ChartImage : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("volarium-chart-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    StatisticsSeries series;

    void SetUp() override {
        // Files left by a run that broke off would spoil the count of files that one test makes.
        // remove_all does no harm when there is no such directory.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int t = 0; t <= 90; ++t) {
            series.push_back(sampleAt(t));
        }
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ChartImage, APngOfItsSizeWithEveryLineDrawn) {
    const std::string path = (dir / "run.png").string();
    ASSERT_TRUE(writeChartImage(series, "seed 4", path).ok);
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), kChartImageSize);
    const StatisticsChart colours;  // the same theme gives every chart the same colours
    for (std::size_t k = 0; k < StatisticsChart::kLines.size(); ++k) {
        // The match is exact, so pixels blended at a line's edge do not count. Hence a floor of
        // 100 is asked for rather than a certain number.
        const QRgb colour = colours.line(k).color().rgb();
        int pixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                pixels += image.pixel(x, y) == colour;
            }
        }
        EXPECT_GT(pixels, 100) << colours.line(k).name().toStdString();
    }
}

TEST_F(ChartImage, AHuntsPictureHasTheHuntsChartBelowTheFlocks) {
    const std::string path = (dir / "hunt.png").string();
    StatisticsSeries hunt = huntSeries(60);
    for (StatisticsSample& s : hunt) {
        s.statistics.hunt.reacting = static_cast<int>(s.timeSeconds) % 10;
    }
    ASSERT_TRUE(writeChartImage(hunt, "seed 4", path).ok);
    const QImage image(QString::fromStdString(path));
    ASSERT_EQ(image.size(), QSize(1000, 1000));
    EXPECT_EQ(chartImageSize(hunt), image.size());
    EXPECT_EQ(chartImageSize(series), kChartImageSize);  // a run without a hunt: as before
    // The reacting flyers' line in the lower part alone.
    const QRgb reacting = HuntChart().reactingLine().color().rgb();
    const auto pixelsOf = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                n += image.pixel(x, y) == reacting;
            }
        }
        return n;
    };
    // This holds as long as nothing in the flock's chart has exactly the reacting line's colour; a
    // change of palette can break it.
    EXPECT_EQ(pixelsOf(0, kChartImageSize.height()), 0);
    EXPECT_GT(pixelsOf(kChartImageSize.height(), image.height()), 100);
}

TEST_F(ChartImage, AnSvgOfItsSizeAndNothingForAnotherName) {
    const std::string svg = (dir / "run.svg").string();
    ASSERT_TRUE(writeChartImage(series, "seed 4", svg).ok);
    const QSvgRenderer renderer(QString::fromStdString(svg));
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), kChartImageSize));

    const FileResult jpeg = writeChartImage(series, "seed 4", (dir / "run.jpg").string());
    EXPECT_FALSE(jpeg.ok);
    EXPECT_NE(jpeg.error.find("a chart is a .png or .svg picture"), std::string::npos);
    const FileResult absent = writeChartImage(series, "", (dir / "no" / "run.png").string());
    EXPECT_FALSE(absent.ok);
    EXPECT_NE(absent.error.find("No such file or directory"), std::string::npos) << absent.error;
    // Just run.svg is left: neither refusal may leave a file behind or create the directory that
    // was lacking.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ChartImage, AnSvgShowsItsTextsWholeAndAsTheChartLaidThemOut) {
    const std::string path = (dir / "run.svg").string();
    ASSERT_TRUE(writeChartImage(series, "seed 4", path).ok);
    const test::SvgPicture svg = test::readSvg(QString::fromStdString(path));
    // A browser shows the view box at the picture's size: 1000 CSS pixels wide, not the 1333 of
    // a size declared at 72 per inch, which cut off the right axis's title in a 1000-wide view.
    const QRectF viewBox(QPointF(0, 0), kChartImageSize);
    EXPECT_EQ(svg.viewBox, viewBox);
    // Half a pixel is allowed because the lengths may be written in rounded millimetres. One that
    // readSvg cannot read comes back as -1 and fails here.
    EXPECT_NEAR(svg.cssPixels.width(), viewBox.width(), 0.5);
    EXPECT_NEAR(svg.cssPixels.height(), viewBox.height(), 0.5);

    // Each text at the size and place the chart made room for, inside the view box, in a family
    // a browser has (it knows no "Sans Serif").
    test::LaidOutChart<> laid;
    // The reference chart needs the title and the samples the file was written from, or texts of
    // the picture would find no twin.
    laid.chart->setTitle("seed 4");
    laid.chart->append(series);
    const std::vector<test::ShownText> shown = laid.texts();
    ASSERT_GT(svg.texts.size(), 30u);
    for (const test::SvgText& t : svg.texts) {
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_EQ(t.family.toStdString(), "sans-serif");
        EXPECT_TRUE(viewBox.contains(t.box));
        // The same label, such as 0, can stand on several axes, so the twin is the text of the
        // same wording whose centre lies nearest. The first match could belong to another axis.
        const test::ShownText* twin = nullptr;
        for (const test::ShownText& s : shown) {
            const auto apart = [&t](const test::ShownText& u) {
                return QLineF(u.box.center(), t.box.center()).length();
            };
            if (s.text == t.text && (twin == nullptr || apart(s) < apart(*twin))) {
                twin = &s;
            }
        }
        ASSERT_NE(twin, nullptr);
        EXPECT_TRUE(twin->box.adjusted(-2, -2, 2, 2).contains(t.box));
        // Along its baseline the text fills its room but for the layout's one-pixel margins.
        const bool across = twin->box.height() > twin->box.width();
        // readSvg maps each box through its groups' transforms, so a title turned on its side
        // comes out taller than wide and its length is the height. A twin 60 long leaves a room of
        // 58, and the file's text may then measure 56 to 60.
        const double room = (across ? twin->box.height() : twin->box.width()) - 2.0;
        EXPECT_NEAR(across ? t.box.height() : t.box.width(), room, 2.0);
    }
}

}  // namespace
}  // namespace volarium
