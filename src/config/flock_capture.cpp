#include "config/flock_capture.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "base/flight_math.h"
#include "sim/flyer.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

/// The whole part of `v`, towards zero. Converting a float outside the 32-bit range is undefined,
/// so such values are held at the range's ends first.
std::int32_t wholePart(float v) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (v != v) {
        return 0;
    }
    if (v >= 2147483648.0f) {
        return Limits::max();
    }
    if (v <= -2147483648.0f) {
        return Limits::min();
    }
    return static_cast<std::int32_t>(v);
}

}  // namespace

FlockConfiguration captureFlock(const Simulation& doc) {
    std::vector<FlyerRecord> records;
    records.reserve(static_cast<std::size_t>(doc.flyerCount()));
    for (int i = 0; i < doc.flyerCount(); ++i) {
        const Flyer& f = doc.flyer(i);
        const Point3& p = f.position();
        const Flyer::Motion m = f.motion();
        const Flyer::Motion r = f.requested();
        records.push_back({wholePart(p.x), wholePart(p.y), wholePart(p.z), wholePart(m.hHeading),
                           wholePart(m.vHeading), wholePart(r.hHeading), wholePart(r.vHeading),
                           wholePart(m.speed), wholePart(r.speed)});
    }
    return FlockConfiguration(std::move(records));
}

int recordsApplied(const FlockConfiguration& config) {
    // Never trust the count beyond the records there are, nor below zero: it may set targetCount.
    return static_cast<int>(std::clamp<std::int64_t>(
        config.count, 0, static_cast<std::int64_t>(config.records.size())));
}

void applyConfiguration(const FlockConfiguration& config, Simulation& doc) {
    const int k = recordsApplied(config);
    int used = k;
    if (doc.flyerCount() < k) {
        used = doc.flyerCount();
    } else {
        doc.setTargetCount(k);
    }
    const auto f = [](std::int32_t v) { return static_cast<float>(v); };
    for (int i = 0; i < used; ++i) {
        const FlyerRecord& r = config.records[static_cast<std::size_t>(i)];
        Flyer& flyer = doc.flyer(i);
        flyer.setPosition(f(r.x), f(r.y), f(r.z));
        // A file may hold any heading, but every step leaves a flyer's current headings in
        // range and the rules count on that. The rest stands as written: flyers hold positions
        // far outside the world and speeds beyond the limits, and their requests are brought
        // into range by steering before any use.
        float h = f(r.hHeading), v = f(r.vHeading);
        wrapAngles(h, v);
        flyer.setMotion(f(r.speed), h, v);
        flyer.setRequested(f(r.reqSpeed), f(r.reqHHeading), f(r.reqVHeading));
    }
}

}  // namespace volarium
