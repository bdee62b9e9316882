#include "ui/statistics_window.h"

#include <QChartView>
#include <QScreen>
#include <QVBoxLayout>

#include "charts/statistics_chart.h"
#include "sim/simulation.h"
#include "stats/flock_statistics.h"
#include "ui/window_placement.h"

namespace volarium {

StatisticsWindow::StatisticsWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool), chart_(new StatisticsChart) {
    setWindowTitle(QStringLiteral("Flock Statistics"));
    chart_->keepLast(kSecondsShown);
    auto* view = new QChartView(chart_);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);  // the chart takes the window's whole size
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    resize(StatisticsChart::kReadableSize);
}

void StatisticsWindow::openBeside(const QWidget& owner) {
    // Where no window manager places a new window, it would stand at the screen's top-left
    // corner, over the owner's menu bar and view. Its frame, unknown until shown, is taken to be
    // as wide as the owner's.
    const QSize frame = owner.frameGeometry().size() - owner.geometry().size();
    move(besideWindow(owner.frameGeometry(), size() + frame, owner.screen()->availableGeometry()));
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
    chart_->append({time, measureFlock(doc)});
}

void StatisticsWindow::showEvent(QShowEvent* event) {
    chart_->clearSamples();
    seconds_.reset();
    QWidget::showEvent(event);
}

}  // namespace volarium
