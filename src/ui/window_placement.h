#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace volarium {

/// The top-left corner for a window of outer size `size` beside the window whose outer geometry
/// is `anchor`, on `available` (the screen less its panels): to its right with their tops level,
/// or to its left when only there it fits; when neither side has room, against the screen's edge
/// on the side with more. It stays on `available` wherever it is no larger.
QPoint besideWindow(const QRect& anchor, const QSize& size, const QRect& available);

}  // namespace volarium
