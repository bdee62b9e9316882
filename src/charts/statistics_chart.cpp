#include "charts/statistics_chart.h"

#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "charts/axis_ticks.h"

namespace volarium {

namespace {

/// Both value axes have as many ticks, so their grid lines meet: 0, 0.2, ... 1 for the shares.
constexpr int kTicks = 6;

/// The time axis's labels at most: 0, 20, ... 120 for the window's two minutes.
constexpr int kMaxTimeIntervals = 8;

/// The column of kStatisticFields that names `column`.
constexpr std::size_t fieldNamed(std::string_view column) {
    for (std::size_t k = 0; k < std::size(kStatisticFields); ++k) {
        if (kStatisticFields[k].column == column) {
            return k;
        }
    }
    return std::size(kStatisticFields);
}

}  // namespace

const std::array<StatisticsChart::Line, 5> StatisticsChart::kLines = {{
    {fieldNamed("polarization"), true},
    {fieldNamed("milling"), true},
    {fieldNamed("largest_group_share"), true},
    {fieldNamed("groups"), false},
    {fieldNamed("mean_nearest_neighbour"), false},
}};

StatisticsChart::StatisticsChart()
    : timeAxis_(new QValueAxis), shareAxis_(new QValueAxis), countAxis_(new QValueAxis) {
    timeAxis_->setTitleText("Simulated seconds");
    shareAxis_->setTitleText("Share (0 to 1)");
    shareAxis_->setRange(0.0, 1.0);
    shareAxis_->setTickCount(kTicks);
    shareAxis_->setLabelFormat("%.1f");
    countAxis_->setTitleText("Groups, mean nearest-neighbour distance");
    countAxis_->setLabelFormat("%.0f");
    countAxis_->setTickCount(kTicks);
    addAxis(timeAxis_, Qt::AlignBottom);
    addAxis(shareAxis_, Qt::AlignLeft);
    addAxis(countAxis_, Qt::AlignRight);
    for (std::size_t k = 0; k < kLines.size(); ++k) {
        auto* series = new QLineSeries;
        series->setName(kStatisticFields[kLines[k].field].label);
        addSeries(series);
        series->attachAxis(timeAxis_);
        series->attachAxis(kLines[k].onShareAxis ? shareAxis_ : countAxis_);
        lines_[k] = series;
    }
    legend()->setAlignment(Qt::AlignBottom);
    fitAxes();
}

void StatisticsChart::append(const StatisticsSample& sample) {
    append(StatisticsSeries{sample});
}

void StatisticsChart::append(const StatisticsSeries& samples) {
    // Each line takes its points in one replacement, and the axes are fitted once: a long run's
    // picture holds tens of thousands of samples, and the series' own appending of a list adds
    // them one by one, each reworking the line's whole drawing.
    std::array<QList<QPointF>, kLines.size()> points;
    for (const StatisticsSample& sample : samples) {
        times_.push_back(sample.timeSeconds);
        for (std::size_t k = 0; k < kLines.size(); ++k) {
            const double value = kStatisticFields[kLines[k].field].value(sample.statistics);
            if (std::isfinite(value)) {
                points[k].append({sample.timeSeconds, value});
            }
        }
    }
    for (std::size_t k = 0; k < kLines.size(); ++k) {
        lines_[k]->replace(lines_[k]->points() + points[k]);
    }
    keepLast(span_);
}

void StatisticsChart::keepLast(double seconds) {
    span_ = seconds;
    if (span_ > 0.0 && !times_.empty()) {
        const double oldest = times_.back() - span_;
        std::erase_if(times_, [oldest](double t) { return t < oldest; });
        for (QLineSeries* series : lines_) {
            int drop = 0;
            while (drop < series->count() && series->at(drop).x() < oldest) {
                ++drop;
            }
            if (drop > 0) {
                series->removePoints(0, drop);
            }
        }
    }
    fitAxes();
}

void StatisticsChart::clearSamples() {
    times_.clear();
    for (QLineSeries* series : lines_) {
        series->clear();
    }
    fitAxes();
}

int StatisticsChart::sampleCount() const {
    return static_cast<int>(times_.size());
}

void StatisticsChart::fitAxes() {
    const double newest = times_.empty() ? 0.0 : times_.back();
    const double oldest = times_.empty() ? 0.0 : times_.front();
    if (span_ > 0.0) {
        // From the oldest sample's whole second, filling rightwards; once the span is full, it
        // scrolls with the newest.
        const double start = std::max(std::floor(oldest), newest - span_);
        setRangeAtNiceTicks(*timeAxis_, start, start + span_, kMaxTimeIntervals);
    } else {
        setRangeAtNiceTicks(*timeAxis_, oldest, std::max(newest, oldest + 1.0), kMaxTimeIntervals);
    }
    double highest = 5.0;
    for (std::size_t k = 0; k < kLines.size(); ++k) {
        if (!kLines[k].onShareAxis) {
            for (const QPointF& p : lines_[k]->points()) {
                highest = std::max(highest, p.y());
            }
        }
    }
    countAxis_->setRange(0.0, niceStep(highest / (kTicks - 1)) * (kTicks - 1));
}

}  // namespace volarium
