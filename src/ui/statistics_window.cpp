#include "ui/statistics_window.h"

#include <QChartView>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "charts/statistics_chart.h"
#include "sim/simulation.h"
#include "stats/flock_statistics.h"
#include "ui/window_placement.h"

namespace volarium {

namespace {

QChartView* chartView(QChart* chart) {
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);  // the charts take the window's whole size
    return view;
}

}  // namespace

StatisticsWindow::StatisticsWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool), chart_(new StatisticsChart), huntChart_(new HuntChart) {
    setWindowTitle(QStringLiteral("Flock Statistics"));
    chart_->keepLast(kSecondsShown);
    huntChart_->keepLast(kSecondsShown);
    huntView_ = chartView(huntChart_);
    huntView_->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Each chart keeps its readable share of a window resized by the user.
    layout->addWidget(chartView(chart_), StatisticsChart::kReadableSize.height());
    layout->addWidget(huntView_, HuntChart::kReadableSize.height());
    resize(wantedSize(false));
    placed_ = size();
}

QSize StatisticsWindow::wantedSize(bool withHunt) const {
    if (usersSize_) {
        return *usersSize_;
    }
    return withHunt ? StatisticsChart::kReadableSize + QSize(0, HuntChart::kReadableSize.height())
                    : StatisticsChart::kReadableSize;
}

bool StatisticsWindow::huntShown() const {
    return !huntView_->isHidden();
}

void StatisticsWindow::openBeside(const QWidget& owner, const QRect& keepClear, bool withHunt) {
    if (size() != placed_) {
        usersSize_ = size();  // the user's own size since the last opening
    }
    huntView_->setVisible(withHunt);
    // Where no window manager places a new window, it would stand at the screen's top-left
    // corner, over the owner's menu bar and view. Its frame, unknown until shown, is taken to be
    // as wide as the owner's.
    const QSize frame = owner.frameGeometry().size() - owner.geometry().size();
    const QRect place =
        besideWindow(owner.frameGeometry(), wantedSize(withHunt) + frame,
                     owner.screen()->availableGeometry(), kSmallestBeside + frame, keepClear);
    resize(place.size() - frame);
    placed_ = size();
    move(place.topLeft());
    show();
    raise();
}

void StatisticsWindow::sampleIfDue(const Simulation& doc) {
    const SimulationClock& clock = doc.clock();
    if (!clock.frequencyKnown()) {
        return;
    }
    const std::int64_t ticks = clock.simulationTicks();
    if (seconds_ && !seconds_->passed(ticks)) {
        return;
    }
    if (!seconds_) {
        seconds_.emplace(clock.frequency(), ticks);
    }
    const double time = static_cast<double>(ticks) / static_cast<double>(clock.frequency());
    const StatisticsSample sample{time, measureFlock(doc)};
    chart_->append(sample);
    huntChart_->append(sample);
    if (sample.statistics.hunt.present && !huntShown()) {
        showHuntChart();
    }
}

void StatisticsWindow::showHuntChart() {
    // The flock's chart keeps its size; the window grows downwards, as far as the screen goes.
    const bool placedByUs = size() == placed_;
    huntView_->setVisible(true);
    const QRect available = screen()->availableGeometry();
    const int room = available.bottom() + 1 - frameGeometry().bottom() - 1;
    resize(width(), height() + std::max(0, std::min(HuntChart::kReadableSize.height(), room)));
    if (placedByUs) {
        placed_ = size();
    }
}

void StatisticsWindow::showEvent(QShowEvent* event) {
    chart_->clearSamples();
    huntChart_->clearSamples();
    seconds_.reset();
    QWidget::showEvent(event);
}

}  // namespace volarium
