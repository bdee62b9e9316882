#pragma once

#include <QIcon>
#include <QImage>

namespace volarium {

/// The sizes, in pixels, at which the program's icon is drawn.
inline constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64, 128};

/// The program's icon at one size: a V of white birds over a sky-blue square. Sizes below 32
/// show the leading bird alone, which stays readable where three would blur into one.
QImage programIconImage(int size);

/// The program's icon with every size of `kProgramIconSizes`, for windows and the About box.
QIcon programIcon();

}  // namespace volarium
