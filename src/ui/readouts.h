#pragma once

#include <cstdint>
#include <string>

#include "base/point3.h"

namespace volarium {

/// A simulation time of `ticks` counts at `frequency` counts per second as the panel reads it:
/// minutes, then seconds and hundredths each after a dot and with two digits: 3 minutes 7.05
/// seconds reads "3.07.05".
std::string clockText(std::int64_t ticks, std::int64_t frequency);

/// The control panel's time read-out: "Time: " and the clockText.
std::string simulationTimeText(std::int64_t ticks, std::int64_t frequency);

/// The control panel's wind read-out for the gusts' drift `wind` (world units per second):
/// "Wind: calm", or its speed in whole world units per second and the heading it blows
/// towards in whole degrees as a gust's heading counts them (0 along -z, 90 along +x):
/// "Wind: 150 towards 90°"; a wind straight up or down says so.
std::string windText(const Point3& wind);

/// What the window says when slow frames cut the flock: when, by the simulation's clock (see
/// clockText), to how many flyers, and why.
std::string flockCutText(std::int64_t ticks, std::int64_t frequency, int count,
                         int framesPerSecond);

}  // namespace volarium
