#include "charts/chart_image.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QBuffer>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QPainter>
#include <QSvgGenerator>

#include "charts/statistics_chart.h"
#include "files/atomic_write.h"
#include "run/run_options.h"

#include <optional>

namespace volarium {

namespace {

/// Keeps Qt's notes about the platform it starts on (no runtime folder, no window system) out of
/// a headless run's standard error, which is the run's own. Failures still reach the caller.
class QuietQt {
public:
    QuietQt() { previous_ = qInstallMessageHandler(dropNotes); }
    ~QuietQt() { qInstallMessageHandler(previous_); }
    QuietQt(const QuietQt&) = delete;
    QuietQt& operator=(const QuietQt&) = delete;

private:
    static void dropNotes(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            previous_(type, context, message);
        }
    }
    static inline QtMessageHandler previous_ = nullptr;
};

/// Names the chart's fonts by CSS's generic sans-serif family, which fontconfig resolves as it
/// does the desktop's "Sans Serif": the PNG keeps its face, and a browser showing the SVG, which
/// knows no "Sans Serif", draws a sans-serif face rather than its serif default.
void useGenericSansSerif(QChart& chart) {
    const auto generic = [](QFont font) {
        font.setFamily(QStringLiteral("sans-serif"));
        return font;
    };
    chart.setTitleFont(generic(chart.titleFont()));
    chart.legend()->setFont(generic(chart.legend()->font()));
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsFont(generic(axis->labelsFont()));
        axis->setTitleFont(generic(axis->titleFont()));
    }
}

/// Paints the charts' scene into `device`, which is the scene's size.
void paintScene(QGraphicsScene& scene, QPaintDevice& device) {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, scene.sceneRect(), scene.sceneRect());
}

/// Puts `chart`, holding `series`, into `scene` at `place`.
void addChart(QGraphicsScene& scene, SampleChart* chart, const StatisticsSeries& series,
              const QRectF& place) {
    chart->append(series);
    useGenericSansSerif(*chart);
    scene.addItem(chart);  // the scene owns it
    chart->setGeometry(place);
}

}  // namespace

QSize chartImageSize(const StatisticsSeries& series) {
    return hasHunt(series) ? QSize(kChartImageSize.width(),
                                   kChartImageSize.height() + kHuntChartImageSize.height())
                           : kChartImageSize;
}

std::string drawChartImage(const StatisticsSeries& series, const std::string& title,
                           ChartFormat format) {
    // A run without a window has no application yet: one on the offscreen platform needs no
    // display.
    std::optional<QApplication> offscreen;
    std::optional<QuietQt> quiet;
    if (QCoreApplication::instance() == nullptr) {
        quiet.emplace();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "volarium";
        static char* argv[] = {name, nullptr};
        offscreen.emplace(argc, argv);
    }
    QGraphicsScene scene;
    auto* chart = new StatisticsChart;
    chart->setTitle(QString::fromStdString(title));
    addChart(scene, chart, series, QRectF(QPointF(0, 0), kChartImageSize));
    if (hasHunt(series)) {
        addChart(scene, new HuntChart, series,
                 QRectF(QPointF(0, kChartImageSize.height()), kHuntChartImageSize));
    }
    const QSize size = chartImageSize(series);
    scene.setSceneRect(QRectF(QPointF(0, 0), size));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ChartFormat::Png) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        paintScene(scene, image);
        image.save(&buffer, "PNG");
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // At a browser's 96 pixels per inch the declared size is the view box's, and the fonts
        // are as large as the chart laid them out (at 72, Qt's default, the picture would show a
        // third larger, its texts a quarter smaller).
        svg.setResolution(96);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QString::fromStdString(title));
        paintScene(scene, svg);
    }
    return bytes.toStdString();
}

FileResult writeChartImage(const StatisticsSeries& series, const std::string& title,
                           const std::string& path) {
    const std::optional<ChartFormat> format = chartFormatOf(path);
    if (!format) {
        return {false, path + ": a chart is a .png or .svg picture"};
    }
    return writeFile(path, drawChartImage(series, title, *format), kCannotDrawChart);
}

}  // namespace volarium
