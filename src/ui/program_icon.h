#pragma once

#include <QIcon>
#include <QImage>

class QPainter;

namespace volarium {

/// The sizes, in pixels, at which the program's icon is drawn.
inline constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64, 128};

/// Paints the program's icon on a square `size` units wide from the painter's origin: a V of
/// white birds over a sky-blue square. Below 32 it shows the leading bird alone, which stays
/// readable where three would blur into one.
void paintProgramIcon(QPainter& painter, int size);

/// The program's icon at one size, in pixels.
QImage programIconImage(int size);

/// The program's icon with every size of `kProgramIconSizes`, for windows and the About box.
QIcon programIcon();

}  // namespace volarium
