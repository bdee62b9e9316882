#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/scene_object.h"
#include "gfx/flock_look.h"
#include "gfx/hunt_marks.h"
#include "sim/frame_record.h"

namespace volarium {

class NumberLabel;

/// Draws what a frame of the flock recorded, dressed in the window's look, through the drawing
/// seam. It owns every list it draws with: the landscape's, compiled again after each stale mark,
/// and each flyer's body, wings and number label, built in the look's shape and mode when the
/// flyer is first drawn (a new flyer at an old index is a new flyer: its serial tells). A change
/// of shape or mode reaches the flock one flyer per idle pass.
class FrameDrawer {
public:
    /// `renderer` must outlive the drawer; lists are made and freed in its context.
    explicit FrameDrawer(SceneRenderer& renderer);
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    /// In a render pass, the landscape, then each flyer in the record's order under its index as
    /// its name: its body and wings (tinted while it is frightened), its number label when the
    /// look shows it, the lines its step drew and the arrow of the wind on it; last, under a name
    /// no flyer has, the predators as darts twice a flyer's size, each numbered unless the look
    /// numbers nothing and joined to its target by a line while it attacks, and the marks of the
    /// last second's catches. A picking pass draws the flyers alone.
    void draw(const FrameRecord& record, const FlockLook& look);

    /// The idle pass's share of a change of shape or drawing mode: rebuilds the next flyer's
    /// mesh in the look's, from the first flyer again whenever the look changes.
    void rebuildNextMesh(const FlockLook& look);
    /// False when rebuildNextMesh would have nothing to do, so needs no drawing context.
    bool rebuildPending(const FlockLook& look) const;
    /// Frees every list while the drawing context is still current; each is made again when next
    /// drawn (in a new context, say).
    void release();

    /// The shape flyer `index` is drawn in: the look's until it has a mesh of its own.
    MeshType shapeOf(int index, const FlockLook& look) const;
    /// Flyers with a mesh built.
    int meshCount() const { return static_cast<int>(sprites_.size()); }

private:
    /// The drawn parts of one flyer: its body, the animated bird's wings and its number.
    struct Sprite;
    Sprite& spriteFor(const FlyerPose& pose, const FlockLook& look);
    void buildMesh(Sprite& sprite, const FlockLook& look);
    void drawFlyer(const FlyerPose& pose, const FlockLook& look, bool renderPass);
    void drawLandscape(const Landscape& landscape);
    void drawPredators(const FrameRecord& record, const FlockLook& look);
    void drawPredatorNumber(std::size_t i, const PredatorPose& p, const FlockLook& look);

    SceneRenderer* renderer_;
    std::vector<std::unique_ptr<Sprite>> sprites_;  ///< by flyer index
    DrawList landscapeList_;
    SceneObject predatorBody_;  ///< every predator's dart, in the look's mode
    DrawMode predatorMode_ = DrawMode::Gouraud;
    std::vector<std::unique_ptr<NumberLabel>> predatorLabels_;  ///< "1", "2", ... by predator
    CatchMarks catchMarks_;
    int landscapeStaleCount_ = 0;  ///< the landscape's stale count when its list was compiled
    /// The shape and mode the staggered rebuild works towards, once seen.
    std::optional<std::pair<DrawMode, MeshType>> rebuildLook_;
    int nextRebuild_ = 0;
};

}  // namespace volarium
