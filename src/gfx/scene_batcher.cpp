/*
 * Turns a recorded frame into draw data: flyer and predator instances grouped by shape and mode,
 * plus overlay lines. A table indexed by flyer holds the shape and mode each is drawn in, and both
 * drawing and the idle pass write to it. Drawing trims the table to the record, extends it as
 * poses arrive and reads it to choose scale, wings and group; the idle pass overwrites one flyer
 * per call after the look changes. The counter of how far that change has got must never exceed
 * the table's size.
 */
#include "gfx/scene_batcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "gfx/flyer_transform.h"
#include "gfx/stroke_font.h"

namespace volarium {

// Divisor that turns a wanted size into a model scale: size 70 gives the tetrahedron 70 / 6.89,
// about 10.16. Picking divides by the same value, so drawn shapes and pick tests change together.
float meshBaseSizeOf(MeshType type) {
    switch (type) {
        case MeshType::Tetrahedron:
            return 6.89f;
        case MeshType::SmallBird:
            return 7.99f;
        case MeshType::AnimatedBird:
            return 7.34f;
    }
    return 1.0f;
}

namespace {

// Asked of the look's mode, not each flyer's own, so flyers still waiting for a mode change
// already follow the new lighting.
bool isUnlit(DrawMode mode) {
    return mode == DrawMode::Points || mode == DrawMode::Wireframe || mode == DrawMode::UnlitFlat;
}

FlyerInstance instanceAt(const Point3& at, const Point3& direction, float scale,
                         const Point3& colour) {
    // The same model matrix picking tests its rays against.
    const Mat4 model = flyerTransform(at, direction, scale);
    const std::array<float, 16>& m = model.m;
    FlyerInstance instance;
    // The matrix is column-major, so each axis is one column; the bottom row is not carried. The
    // wing turn keeps its default of none.
    instance.axisX = {m[0], m[1], m[2]};
    instance.axisY = {m[4], m[5], m[6]};
    instance.axisZ = {m[8], m[9], m[10]};
    instance.origin = {m[12], m[13], m[14]};
    instance.colour = {colour.x, colour.y, colour.z, 1.0f};
    return instance;
}

}  // namespace

void SceneBatcher::forgetShapes() {
    flyers_.clear();
    // Zero matches the empty table, so the counter climbs along as flyers are added again.
    nextRebuild_ = 0;
}

MeshType SceneBatcher::shapeOf(int index, const FlockLook& look) const {
    // A negative index wraps to a huge unsigned value and so falls back to the look's shape too.
    const auto i = static_cast<std::size_t>(index);
    return i < flyers_.size() ? flyers_[i].shape : look.meshType;
}

// The reference points into the table and holds only until the table is next resized.
SceneBatcher::FlyerShape& SceneBatcher::shapeFor(const FlyerPose& pose, const FlockLook& look) {
    const auto at = static_cast<std::size_t>(pose.index);
    if (at < flyers_.size() && flyers_[at].serial != pose.serial) {
        // Another flyer than the one this was given to: it takes the look of its day.
        flyers_[at] = {look.meshType, look.drawMode, pose.serial};
    }
    // If a pose skips indices, the gap is filled under this pose's serial; the skipped flyers' own
    // serials then differ and replace it when they arrive.
    while (flyers_.size() <= at) {
        if (!rebuildLook_) {
            rebuildLook_ = {look.drawMode, look.meshType};
        }
        // Given the look of its day: a rebuild that has caught up need not come back to it.
        if (nextRebuild_ == static_cast<int>(flyers_.size())) {
            // With ten flyers all done the counter is 10; the eleventh moves it to 11, so nothing
            // becomes pending.
            ++nextRebuild_;
        }
        flyers_.push_back({look.meshType, look.drawMode, pose.serial});
    }
    FlyerShape& shape = flyers_[at];
    shape.serial = pose.serial;
    return shape;
}

bool SceneBatcher::rebuildPending(const FlockLook& look) const {
    // Before any look has been seen the optional is empty and equals no pair, so this is true even
    // for an empty flock.
    return rebuildLook_ != std::pair{look.drawMode, look.meshType} || nextRebuild_ < meshCount();
}

void SceneBatcher::rebuildNextMesh(const FlockLook& look) {
    const std::pair<DrawMode, MeshType> wanted{look.drawMode, look.meshType};
    if (rebuildLook_ != wanted) {
        rebuildLook_ = wanted;
        // A look that changes again midway starts over, since the flyers already done hold the
        // superseded one.
        nextRebuild_ = 0;
    }
    if (nextRebuild_ < meshCount()) {
        FlyerShape& shape = flyers_[static_cast<std::size_t>(nextRebuild_)];
        shape.shape = look.meshType;
        shape.mode = look.drawMode;
        ++nextRebuild_;
    }
}

const SceneBatch& SceneBatcher::batch(const FrameRecord& record, const FlockLook& look) {
    batch_.clear();
    // A flyer taken off the flock takes its shape with it: one made again in its place is drawn
    // in the look of its day.
    if (flyers_.size() > record.flyers.size()) {
        flyers_.resize(record.flyers.size());
        nextRebuild_ = std::min(nextRebuild_, meshCount());
    }
    batch_.landscape = record.landscape;
    // Unlit modes draw the whole flock unlit.
    batch_.flockLit = !isUnlit(look.drawMode);
    for (const FlyerPose& pose : record.flyers) {
        addFlyer(pose, record, look);
    }
    if (record.renderPass) {
        addPredators(record, look);
        catchMarks_.update(record);
        catchMarks_.draw(batch_, look.size);
    }
    return batch_;
}

void SceneBatcher::addFlyer(const FlyerPose& pose, const FrameRecord& record,
                            const FlockLook& look) {
    const FlyerShape& shape = shapeFor(pose, look);
    // Hovering wins over alarm, so the highlight stays visible on a frightened flyer.
    const Point3 colour = pose.index == look.hovered ? kHighlightColour
                          : pose.alarmed             ? alarmedColour(look.colour)
                                                     : look.colour;
    FlyerInstance instance =
        instanceAt(pose.position, pose.direction, look.size / meshBaseSizeOf(shape.shape), colour);
    if (shape.shape == MeshType::AnimatedBird) {
        // The roll is in degrees: 30 gives a cosine of about 0.866 and a sine of 0.5.
        const double roll = pose.wingRoll * (std::numbers::pi / 180.0);
        instance.wingCos = static_cast<float>(std::cos(roll));
        instance.wingSin = static_cast<float>(std::sin(roll));
    }
    batch_.flyers[flyerGroupOf(shape.shape, shape.mode)].push_back(instance);
    if (!record.renderPass) {
        return;
    }
    const bool numbered =
        look.numbering == NumberingMode::Full ||
        (look.numbering == NumberingMode::MouseOver && look.hovered == pose.index);
    if (numbered) {
        appendNumberLabel(pose.index + 1, GlyphBox{}, pose.position, look.camera, look.size,
                          batch_.lines);
    }
    for (int k = 0; k < pose.lineCount; ++k) {
        const RecordedLine& line = record.lines[static_cast<std::size_t>(pose.firstLine + k)];
        batch_.addLine(line.from, line.to, line.colour);
    }
    drawWindArrow(batch_, pose.position, pose.wind);
}

void SceneBatcher::addPredators(const FrameRecord& record, const FlockLook& look) {
    const float scale = kPredatorScale * look.size / meshBaseSizeOf(MeshType::Tetrahedron);
    // Predators share the tetrahedron flyers' group and take the look's mode at once, with no
    // staggered change.
    auto& darts = batch_.flyers[flyerGroupOf(MeshType::Tetrahedron, look.drawMode)];
    // Numbered from 1 as the camera's Follow Predator names them, in glyphs as much larger than
    // a flyer's as the dart is, and in the flyers' white, which the red dart behind sets off.
    const GlyphBox flyerGlyphs;
    const GlyphBox glyphs{kPredatorScale * flyerGlyphs.width, kPredatorScale * flyerGlyphs.height,
                          kPredatorScale * flyerGlyphs.spacing};
    for (std::size_t i = 0; i < record.predators.size(); ++i) {
        const PredatorPose& p = record.predators[i];
        darts.push_back(instanceAt(p.position, p.direction, scale,
                                   p.attacking ? kAttackingPredatorColour : kPredatorColour));
        if (p.attacking) {
            batch_.addLine(p.position, p.target, kAttackLineColour);
        }
        if (look.numbering != NumberingMode::None) {
            appendNumberLabel(static_cast<int>(i) + 1, glyphs, p.position, look.camera,
                              kPredatorScale * look.size, batch_.lines);
        }
    }
}

}  // namespace volarium
