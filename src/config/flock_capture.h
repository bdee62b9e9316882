#pragma once

#include "config/flock_configuration.h"

namespace volarium {

class Simulation;

/// One record per flyer, in list order, each value the whole part of the flyer's float (cut
/// towards zero; values beyond the 32-bit range are held at its ends, a NaN becomes 0).
FlockConfiguration captureFlock(const Simulation& doc);

/// Puts the records into the flock. With fewer flyers than the count, only as many records as
/// there are flyers are used and the target count stays; otherwise the target count becomes the
/// count, so the flock's step removes the surplus flyers. Only positions, motions and requests
/// change. Current headings are wrapped into range as every step wraps them, which changes none
/// that a flyer can hold; every other value is taken as it stands.
void applyConfiguration(const FlockConfiguration& config, Simulation& doc);

/// How many records applyConfiguration reads: the count, within the records there are.
int recordsApplied(const FlockConfiguration& config);

}  // namespace volarium
