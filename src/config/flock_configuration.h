#pragma once

#include <cstdint>
#include <vector>

namespace volarium {

/// One flyer's flight state as whole numbers, in the order the record holds them.
struct FlyerRecord {
    std::int32_t x = 0;            ///< world units
    std::int32_t y = 0;            ///< world units
    std::int32_t z = 0;            ///< world units
    std::int32_t hHeading = 0;     ///< degrees
    std::int32_t vHeading = 0;     ///< degrees
    std::int32_t reqHHeading = 0;  ///< degrees
    std::int32_t reqVHeading = 0;  ///< degrees
    std::int32_t speed = 0;        ///< world units per second
    std::int32_t reqSpeed = 0;     ///< world units per second
    bool operator==(const FlyerRecord&) const = default;
};

/// The flight state of a whole flock, as saved to and loaded from a configuration file.
struct FlockConfiguration {
    /// Flyers announced; equal to the number of records unless built by hand.
    std::int32_t count = 0;
    std::vector<FlyerRecord> records;

    FlockConfiguration() = default;
    explicit FlockConfiguration(std::vector<FlyerRecord> list);
};

}  // namespace volarium
