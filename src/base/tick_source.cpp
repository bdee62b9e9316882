/*
 * Reads the steady clock and converts seconds to ticks for the manual counter.
 */
#include "base/tick_source.h"

#include <chrono>
#include <cmath>

namespace volarium {

std::int64_t SteadyTickSource::now() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// At 1,000,000 ticks a second, 0.0000026 seconds advances 3 ticks.
void ManualTickSource::advanceSeconds(double seconds) {
    advanceTicks(std::llround(seconds * static_cast<double>(frequency_)));
}

}  // namespace volarium
