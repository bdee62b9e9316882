// The X server's stacking of top-level windows: where no window manager reparents them, they
// are the root window's children, bottom to top.

#pragma once

#include <QWidget>

namespace volarium::test {

/// True when `upper` stands above `lower` among the root window's children.
bool stackedAbove(const QWidget& upper, const QWidget& lower);

}  // namespace volarium::test
