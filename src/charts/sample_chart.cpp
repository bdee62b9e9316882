#include "charts/sample_chart.h"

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

SampleChart::SampleChart(const std::array<AxisLook, 3>& axes, std::span<const LineLook> lines,
                         bool keyToMarks)
    : looks_(lines), timeAxis_(new QValueAxis), keyToMarks_(keyToMarks) {
    timeAxis_->setTitleText(kTimeTitle);
    addAxis(timeAxis_, Qt::AlignBottom);
    for (std::size_t a = 0; a < axes_.size(); ++a) {
        auto* axis = new QValueAxis;
        axis->setTitleText(axes[a].title);
        axis->setTickCount(kTicks);
        // The right axes' ticks meet the left one's grid lines; one grid is enough.
        axis->setGridLineVisible(a == 0);
        // Added in order, the later right axis stands outside the earlier one.
        addAxis(axis, a == 0 ? Qt::AlignLeft : Qt::AlignRight);
        axes_[a] = axis;
        shares_[a] = axes[a].share;
        if (axes[a].share) {
            axis->setRange(0.0, 1.0);
            axis->setLabelFormat("%.1f");
        }
    }
    for (const LineLook& look : lines) {
        auto* series = new QLineSeries;
        series->setName(look.legend != nullptr ? look.legend : "");
        addSeries(series);
        series->attachAxis(timeAxis_);
        series->attachAxis(axes_[look.axis]);
        if (look.colour) {
            series->setColor(*look.colour);
        } else if (look.legend == nullptr && !lines_.empty()) {
            series->setColor(lines_.back()->color());
        }
        if (look.legend == nullptr) {
            for (QLegendMarker* marker : legend()->markers(series)) {
                marker->setVisible(false);
            }
        }
        lines_.push_back(series);
    }
    for (std::size_t a = 1; a < axes_.size(); ++a) {
        // A right axis whose lines share a colour needs no other key.
        std::optional<QColor> shared;
        bool one = true;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (lines[k].axis == a) {
                one = one && (!shared || *shared == lines_[k]->color());
                shared = lines_[k]->color();
            }
        }
        if (shared && one) {
            axes_[a]->setLinePenColor(*shared);
            axes_[a]->setLabelsColor(*shared);
            axes_[a]->setTitleBrush(*shared);
        }
    }
    // The marks' lines are made here, hidden from the legend, however many marks come: the
    // legend hides every entry whenever a series joins the chart, until its next layout pass, and
    // a window painted before that pass showed no legend.
    for (std::size_t k = 0; k < kMarkKinds; ++k) {
        QPen pen(kMarkLooks[k].colour);
        pen.setStyle(kMarkLooks[k].style);
        pen.setWidthF(1.0);
        auto* series = new QLineSeries;
        series->setPen(pen);
        addSeries(series);
        series->attachAxis(timeAxis_);
        series->attachAxis(axes_[0]);
        for (QLegendMarker* marker : legend()->markers(series)) {
            marker->setVisible(false);
        }
        markLines_[k] = series;
    }
    legend()->setAlignment(Qt::AlignBottom);
    fitAxes();
}

void SampleChart::append(const StatisticsSample& sample) {
    append(StatisticsSeries{sample});
}

void SampleChart::append(const StatisticsSeries& samples) {
    // Each line takes its points in one replacement, and the axes are fitted once: a long run's
    // picture holds tens of thousands of samples, and the series' own appending of a list adds
    // them one by one, each reworking the line's whole drawing.
    std::vector<QList<QPointF>> points(lines_.size());
    for (const StatisticsSample& sample : samples) {
        times_.push_back(sample.timeSeconds);
        markEvents(sample);
        for (std::size_t k = 0; k < lines_.size(); ++k) {
            const double value = looks_[k].value(sample.statistics, looks_[k].which);
            if (std::isfinite(value)) {
                points[k].append({sample.timeSeconds, value});
            }
        }
    }
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        if (!points[k].isEmpty()) {
            lines_[k]->replace(lines_[k]->points() + points[k]);
        }
    }
    keepLast(span_);
}

void SampleChart::keepLast(double seconds) {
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

void SampleChart::clearSamples() {
    times_.clear();
    for (QLineSeries* series : lines_) {
        series->clear();
    }
    removeMarks(std::numeric_limits<double>::infinity());
    lastHunt_.reset();
    fitAxes();
}

void SampleChart::markEvents(const StatisticsSample& sample) {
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

void SampleChart::addMark(MarkKind kind, double time) {
    if (marks_.empty() && keyToMarks_) {
        timeAxis_->setTitleText(kMarkedTimeTitle);
    }
    marks_.push_back({kind, time});
    marksChanged_ = true;
}

void SampleChart::removeMarks(double oldest) {
    if (std::erase_if(marks_, [&](const Mark& mark) { return mark.time < oldest; }) > 0) {
        marksChanged_ = true;
    }
    if (marks_.empty()) {
        timeAxis_->setTitleText(kTimeTitle);
    }
}

void SampleChart::drawMarks() {
    const double top = axes_[0]->max();
    if (!marksChanged_ && top == marksTop_) {
        return;
    }
    // Each mark runs from a plot's height below the axis up to its top and back down; the way
    // from one mark to the next lies below the plot, where the plot's edge cuts it off.
    std::array<QList<QPointF>, kMarkKinds> points;
    for (const Mark& mark : marks_) {
        QList<QPointF>& line = points[static_cast<std::size_t>(mark.kind)];
        line.append({mark.time, -top});
        line.append({mark.time, top});
        line.append({mark.time, -top});
    }
    for (std::size_t k = 0; k < kMarkKinds; ++k) {
        markLines_[k]->replace(points[k]);
    }
    marksChanged_ = false;
    marksTop_ = top;
}

std::vector<SampleChart::Mark> SampleChart::marks() const {
    return marks_;
}

int SampleChart::sampleCount() const {
    return static_cast<int>(times_.size());
}

void SampleChart::fitAxes() {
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
    for (std::size_t a = 0; a < axes_.size(); ++a) {
        if (!shares_[a]) {
            fitFromZero(a);
        }
    }
    drawMarks();
}

void SampleChart::fitFromZero(std::size_t a) {
    double highest = 5.0;
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        if (looks_[k].axis == a) {
            for (const QPointF& p : lines_[k]->points()) {
                highest = std::max(highest, p.y());
            }
        }
    }
    // In kTicks - 1 even steps of 1, 2 or 5, so the ticks meet the left axis's grid lines.
    const double step = niceStep(highest / (kTicks - 1));
    QValueAxis& axis = *axes_[a];
    const double top = step * (kTicks - 1);
    axis.setRange(0.0, std::isfinite(top) ? top : highest);  // the steps overflow near DBL_MAX
    axis.setLabelFormat(labelFormatFor(step));
}

}  // namespace volarium
