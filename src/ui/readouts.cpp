#include "ui/readouts.h"

namespace volarium {

std::string simulationTimeText(std::int64_t ticks, std::int64_t frequency) {
    if (frequency <= 0 || ticks < 0) {
        ticks = 0;
        frequency = 1;
    }
    const std::int64_t wholeSeconds = ticks / frequency;
    const std::int64_t minutes = wholeSeconds / 60;
    const std::int64_t seconds = wholeSeconds % 60;
    // Counts per hundredth, whole; a counter slower than 100 a second would make that 0.
    const std::int64_t hundredths =
        frequency >= 100 ? ticks / (frequency / 100) % 100 : ticks * 100 / frequency % 100;
    return "Time: " + std::to_string(minutes) + (seconds >= 10 ? "." : ".0") +
           std::to_string(seconds) + (hundredths >= 10 ? "." : ".0") + std::to_string(hundredths);
}

}  // namespace volarium
