#pragma once

#include <cstdint>
#include <string>

namespace volarium {

/// The control panel's time read-out for a simulation time of `ticks` counts at `frequency`
/// counts per second: "Time: " minutes, then seconds and hundredths each after a dot and with
/// two digits: 3 minutes 7.05 seconds reads "Time: 3.07.05".
std::string simulationTimeText(std::int64_t ticks, std::int64_t frequency);

}  // namespace volarium
