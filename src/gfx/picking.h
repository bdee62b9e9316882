#pragma once

#include "gfx/flock_look.h"
#include "gfx/ray_picking.h"
#include "gfx/scene_batcher.h"

namespace volarium {

struct FrameRecord;

/// The flyer drawn at window pixel (x, y) (y downwards) in `view`, each flyer in the shape the
/// batcher draws it in and the look's size; kNoFlyer when none.
int pickFlyer(const FrameRecord& record, const SceneBatcher& batcher, const FlockLook& look,
              const PickView& view, int x, int y);

}  // namespace volarium
