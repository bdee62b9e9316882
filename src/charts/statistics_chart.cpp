#include "charts/statistics_chart.h"

#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "charts/axis_ticks.h"

namespace volarium {

namespace {

/// Every vertical axis has as many ticks, so they meet the grid lines: 0, 0.2, ... 1 at the left.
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

/// How each kind of mark is drawn, by MarkKind: the time axis's title names them while there
/// are any, since the legend has no room for three more entries.
struct MarkLook {
    QColor colour;
    Qt::PenStyle style;
};
const MarkLook kMarkLooks[] = {
    {QColor(200, 40, 40), Qt::DashLine},
    {QColor(20, 20, 20), Qt::SolidLine},
    {QColor(40, 90, 220), Qt::DotLine},
};
const char* const kTimeTitle = "Simulated time (seconds)";
const char* const kMarkedTimeTitle =
    "Simulated time (seconds); marked: attacks red dashed, catches black, gusts blue dotted";

}  // namespace

const std::array<StatisticsChart::Line, 5> StatisticsChart::kLines = {{
    {fieldNamed("polarization"), Scale::ZeroToOne, "Polarization"},
    {fieldNamed("milling"), Scale::ZeroToOne, "Milling"},
    {fieldNamed("largest_group_share"), Scale::ZeroToOne, "Largest group share"},
    {fieldNamed("groups"), Scale::Groups, "Groups (right axis)"},
    {fieldNamed("mean_nearest_neighbour"), Scale::Distance,
     "Nearest-neighbour distance (far right axis)"},
}};

StatisticsChart::StatisticsChart() : timeAxis_(new QValueAxis) {
    timeAxis_->setTitleText(kTimeTitle);
    addAxis(timeAxis_, Qt::AlignBottom);
    // Polarization and milling are order parameters, not shares; they and the largest group's
    // share all run from 0 to 1, so they share the axis the grid follows.
    const char* const titles[] = {"Polarization, milling, largest group share", "Groups",
                                  "Mean nearest-neighbour distance (world units)"};
    for (std::size_t s = 0; s < scaleAxes_.size(); ++s) {
        auto* axis = new QValueAxis;
        axis->setTitleText(titles[s]);
        axis->setTickCount(kTicks);
        // The right axes' ticks meet the left one's grid lines; one grid is enough.
        axis->setGridLineVisible(s == 0);
        // Added in order, the later right axis stands outside the earlier one.
        addAxis(axis, s == 0 ? Qt::AlignLeft : Qt::AlignRight);
        scaleAxes_[s] = axis;
    }
    scaleAxes_[0]->setRange(0.0, 1.0);
    scaleAxes_[0]->setLabelFormat("%.1f");
    for (std::size_t k = 0; k < kLines.size(); ++k) {
        auto* series = new QLineSeries;
        series->setName(kLines[k].legend);
        addSeries(series);
        series->attachAxis(timeAxis_);
        QValueAxis* axis = scaleAxes_[static_cast<int>(kLines[k].scale)];
        series->attachAxis(axis);
        if (kLines[k].scale != Scale::ZeroToOne) {
            // A right axis has one line: drawn in its colour, it needs no other key.
            axis->setLinePenColor(series->color());
            axis->setLabelsColor(series->color());
            axis->setTitleBrush(series->color());
        }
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
        markEvents(sample);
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
        removeMarks(oldest);
    }
    fitAxes();
}

void StatisticsChart::clearSamples() {
    times_.clear();
    for (QLineSeries* series : lines_) {
        series->clear();
    }
    removeMarks(std::numeric_limits<double>::infinity());
    lastHunt_.reset();
    fitAxes();
}

void StatisticsChart::markEvents(const StatisticsSample& sample) {
    const HuntStatistics& now = sample.statistics.hunt;
    if (!now.present) {
        return;
    }
    if (lastHunt_) {
        const double t = sample.timeSeconds;
        for (int k = lastHunt_->attacks; k < now.attacks; ++k) {
            addMark(MarkKind::AttackStart, t);
        }
        for (int k = lastHunt_->catches; k < now.catches; ++k) {
            addMark(MarkKind::Catch, t);
        }
        for (int k = lastHunt_->gustsStarted; k < now.gustsStarted; ++k) {
            addMark(MarkKind::GustStart, t);
        }
    }
    lastHunt_ = now;
}

void StatisticsChart::addMark(MarkKind kind, double time) {
    const auto k = static_cast<std::size_t>(kind);
    QPen pen(kMarkLooks[k].colour);
    pen.setStyle(kMarkLooks[k].style);
    pen.setWidthF(1.0);
    auto* series = new QLineSeries;
    series->append(time, 0.0);
    series->append(time, 1.0);
    series->setPen(pen);
    addSeries(series);
    series->attachAxis(timeAxis_);
    series->attachAxis(scaleAxes_[static_cast<int>(Scale::ZeroToOne)]);
    for (QLegendMarker* marker : legend()->markers(series)) {
        marker->setVisible(false);
    }
    if (marks_.empty()) {
        timeAxis_->setTitleText(kMarkedTimeTitle);
    }
    marks_.push_back({{kind, time}, series});
}

void StatisticsChart::removeMarks(double oldest) {
    std::erase_if(marks_, [&](const std::pair<Mark, QLineSeries*>& mark) {
        if (mark.first.time >= oldest) {
            return false;
        }
        removeSeries(mark.second);
        delete mark.second;
        return true;
    });
    if (marks_.empty()) {
        timeAxis_->setTitleText(kTimeTitle);
    }
}

std::vector<StatisticsChart::Mark> StatisticsChart::marks() const {
    std::vector<Mark> all;
    for (const auto& [mark, series] : marks_) {
        all.push_back(mark);
    }
    return all;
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
    fitFromZero(Scale::Groups);
    fitFromZero(Scale::Distance);
}

void StatisticsChart::fitFromZero(Scale scale) {
    double highest = 5.0;
    for (std::size_t k = 0; k < kLines.size(); ++k) {
        if (kLines[k].scale == scale) {
            for (const QPointF& p : lines_[k]->points()) {
                highest = std::max(highest, p.y());
            }
        }
    }
    // In kTicks - 1 even steps of 1, 2 or 5, so the ticks meet the left axis's grid lines.
    const double step = niceStep(highest / (kTicks - 1));
    QValueAxis& axis = *scaleAxes_[static_cast<int>(scale)];
    const double top = step * (kTicks - 1);
    axis.setRange(0.0, std::isfinite(top) ? top : highest);  // the steps overflow near DBL_MAX
    axis.setLabelFormat(labelFormatFor(step));
}

}  // namespace volarium
