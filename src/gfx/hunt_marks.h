#pragma once

#include <vector>

#include "base/point3.h"
#include "gfx/scene_batch.h"
#include "sim/frame_record.h"

namespace volarium {

/// `colour` tinted as a frightened flyer is drawn.
Point3 alarmedColour(const Point3& colour);

/// An arrow from `at` along the drift `wind` (world units per second) makes in kWindArrowSeconds,
/// with a head of two short strokes, in kWindArrowColour. None for no wind.
void drawWindArrow(SceneBatch& batch, const Point3& at, const Point3& wind);

/// The stars that mark the hunt's catches, each for kCatchMarkSeconds of simulated time from the
/// frame that made it: one frame alone would pass unseen. A stopped clock holds them.
class CatchMarks {
public:
    /// Adds the frame's catches and forgets the marks whose time has passed, or that lie ahead of
    /// the frame's time (a clock set back).
    void update(const FrameRecord& record);
    /// Each mark as a star of three crossing strokes, from half a flyer's size across at the
    /// catch to two and a half at the end of its time.
    void draw(SceneBatch& batch, float flyerSize) const;
    int count() const { return static_cast<int>(marks_.size()); }

private:
    struct Mark {
        Point3 at;
        double seconds;  ///< simulated time of the catch
    };
    std::vector<Mark> marks_;
    double now_ = 0.0;
};

}  // namespace volarium
