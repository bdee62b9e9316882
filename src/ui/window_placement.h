#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace volarium {

/// Where a window that would be `size` (outer) opens beside the window whose outer geometry is
/// `anchor`, on `available` (the screen less its panels). At its size: to the anchor's right with
/// their tops level, else to its left, else below it with their left sides level, else above.
/// Where none of those has room, it is made smaller to fit the one of them where it keeps the
/// largest area, but not smaller than `smallest`. Where even that has no room, it stands over
/// the anchor but clear of `keepClear` (the anchor's control panel, say; empty for nothing to
/// keep clear), in the wider strip of the screen beside it, level with the anchor's top; with
/// nothing to keep clear, against the screen's edge on the side with more room. It stays on
/// `available` wherever it is no larger.
QRect besideWindow(const QRect& anchor, const QSize& size, const QRect& available,
                   const QSize& smallest, const QRect& keepClear = {});

}  // namespace volarium
