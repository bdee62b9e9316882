// A chart laid out in a scene, at the picture's size as --chart draws it unless told,
// with the texts it shows.

#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStringList>
#include <vector>

#include "charts/chart_image.h"
#include "charts/statistics_chart.h"

namespace volarium::test {

struct ShownText {
    QString text;
    QRectF box;  ///< in the scene, which is the picture
};

/// A chart of type `Chart` (the flock's unless told) in a scene of its own.
template <typename Chart = StatisticsChart>
class LaidOutChart {
public:
    explicit LaidOutChart(QSizeF size = kChartImageSize)
        : chart(new Chart) {  // the scene owns the chart
        scene.addItem(chart);
        chart->setGeometry(QRectF(QPointF(0, 0), size));
    }

    /// Every visible text of the chart, once the layout has caught up with its samples.
    std::vector<ShownText> texts() {
        QApplication::processEvents();
        std::vector<ShownText> shown;
        for (const QGraphicsItem* item : scene.items(Qt::AscendingOrder)) {
            const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            if (text != nullptr && text->isVisible() && !text->toPlainText().isEmpty()) {
                shown.push_back({text->toPlainText(), text->sceneBoundingRect()});
            }
        }
        return shown;
    }

    /// Every visible text, each checked whole (not elided) and inside the chart's `size`.
    QStringList textsShownWhole(QSizeF size) {
        QStringList whole;
        for (const ShownText& shown : texts()) {
            whole << shown.text;
            EXPECT_FALSE(shown.text.contains("...") || shown.text.contains(QChar(0x2026)))
                << shown.text.toStdString();
            EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(shown.box))
                << shown.text.toStdString();
        }
        return whole;
    }

    QGraphicsScene scene;
    Chart* chart;
};

}  // namespace volarium::test
