#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "gfx/flock_look.h"
#include "gfx/hunt_marks.h"
#include "gfx/scene_batch.h"
#include "sim/frame_record.h"

namespace volarium {

/// Dresses what a frame of the flock recorded in the window's look, as draw data: no graphics
/// library is touched. Each flyer keeps the shape and drawing mode of the day it was first drawn
/// (a new flyer at an old index is a new flyer: its serial tells); a change of shape or mode
/// reaches the flock one flyer per idle pass.
class SceneBatcher {
public:
    /// The landscape, then each flyer in the record's order: its body and wings (tinted while
    /// it is frightened), its number when the look shows it, the lines its step drew and the
    /// arrow of the wind on it; then the predators as darts twice a flyer's size, each numbered
    /// unless the look numbers nothing and joined to its target by a line while it attacks, and
    /// the marks of the last second's catches. The batch lives until the next call.
    const SceneBatch& batch(const FrameRecord& record, const FlockLook& look);
    const SceneBatch& lastBatch() const { return batch_; }

    /// The idle pass's share of a change of shape or drawing mode: the next flyer takes the
    /// look's, from the first flyer again whenever the look changes.
    void rebuildNextMesh(const FlockLook& look);
    /// False when rebuildNextMesh would have nothing to do.
    bool rebuildPending(const FlockLook& look) const;
    /// Forgets every flyer's shape: each takes the look of the day when next drawn.
    void forgetShapes();

    /// The shape flyer `index` is drawn in: the look's until it has been drawn.
    MeshType shapeOf(int index, const FlockLook& look) const;
    /// Flyers drawn with a shape of their own.
    int meshCount() const { return static_cast<int>(flyers_.size()); }

private:
    /// The shape and mode one flyer is drawn in, and the flyer they were given to.
    struct FlyerShape {
        MeshType shape = MeshType::SmallBird;
        DrawMode mode = DrawMode::Gouraud;
        std::uint64_t serial = 0;
    };
    FlyerShape& shapeFor(const FlyerPose& pose, const FlockLook& look);
    void addFlyer(const FlyerPose& pose, const FrameRecord& record, const FlockLook& look);
    void addPredators(const FrameRecord& record, const FlockLook& look);

    SceneBatch batch_;
    std::vector<FlyerShape> flyers_;  ///< by flyer index
    CatchMarks catchMarks_;
    /// The shape and mode the staggered change works towards, once seen.
    std::optional<std::pair<DrawMode, MeshType>> rebuildLook_;
    int nextRebuild_ = 0;
};

}  // namespace volarium
