#include "config/flock_configuration.h"

#include <limits>
#include <utility>

namespace volarium {

FlockConfiguration::FlockConfiguration(std::vector<FlyerRecord> list) : records(std::move(list)) {
    // A flock never comes near this, but the count field must not wrap.
    constexpr std::size_t kMax = std::numeric_limits<std::int32_t>::max();
    count = static_cast<std::int32_t>(records.size() < kMax ? records.size() : kMax);
}

}  // namespace volarium
