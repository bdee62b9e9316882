#include "charts/axis_ticks.h"

#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace volarium {

double niceStep(double x) {
    if (!(x > 0.0) || !std::isfinite(x)) {
        return 1.0;
    }
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * power >= x) {
            return m * power;
        }
    }
    return 10.0 * power;
}

QString labelFormatFor(double step) {
    // A step of ten to a negative power is not exact in binary: the slack keeps 0.1 at one
    // decimal.
    const double decimals = std::ceil(-std::log10(step) - 1e-9);
    const int shown =
        std::isfinite(decimals) ? static_cast<int>(std::clamp(decimals, 0.0, 15.0)) : 0;
    return QStringLiteral("%.%1f").arg(shown);
}

void setRangeAtNiceTicks(QValueAxis& axis, double min, double max, int maxIntervals) {
    if (!std::isfinite(min)) {
        min = 0.0;
    }
    if (!std::isfinite(max) || !(max > min)) {
        max = min + 1.0;
    }
    if (!(max > min)) {  // so large that one more is the same number
        min = 0.0;
        max = 1.0;
    }
    const double step = niceStep((max - min) / std::max(maxIntervals, 1));
    // The axis lays its ticks out at each change: the range and the step change in the order
    // that never asks for more ticks than the old or the new range has (a step of 0.2 over two
    // hours would be 36,000 ticks).
    if (axis.tickType() == QValueAxis::TicksDynamic && step < axis.tickInterval()) {
        axis.setRange(min, max);
        axis.setTickInterval(step);
    } else {
        axis.setTickInterval(step);
        axis.setRange(min, max);
    }
    axis.setTickAnchor(0.0);
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setLabelFormat(labelFormatFor(step));
}

}  // namespace volarium
