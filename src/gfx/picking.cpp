#include "gfx/picking.h"

namespace volarium {

int pickFlyer(const FrameRecord& record, const SceneBatcher& batcher, const FlockLook& look,
              const PickView& view, int x, int y) {
    const FlockShapes shapes{[&](int index) { return batcher.shapeOf(index, look); }, look.size};
    return pickFlyerByRay(record, shapes, view, x, y);
}

}  // namespace volarium
