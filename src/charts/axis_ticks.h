#pragma once

#include <QString>

class QValueAxis;

namespace volarium {

/// The smallest step of 1, 2 or 5 times a power of ten that is at least `x`; 1 for an `x` that
/// is not a positive number.
double niceStep(double x);

/// The printf format of labels `step` apart, with the decimals that tell them apart: "%.0f" for
/// whole steps, "%.1f" for 0.2.
QString labelFormatFor(double step);

/// Shows `min` to `max` on `axis`, ticked at the whole multiples of the 1, 2 or 5 step that cuts
/// the range into at most `maxIntervals`, labelled with as many decimals as the step needs. Tied
/// to zero rather than to the range's ends, the ticks keep their values while the range scrolls.
/// A range that is not one (an end not a number, or no width) shows 0 to 1 past `min` instead,
/// or 0 to 1 itself where `min` is too large for that.
void setRangeAtNiceTicks(QValueAxis& axis, double min, double max, int maxIntervals);

}  // namespace volarium
