/*
 * Writes down each drawing call instead of drawing. The compile calls share allocate, which hands
 * out a fresh id and holds it live until deleteList, while the draw calls add to records that
 * clearDrawn empties. Live ids, compiled records and bad deletes outlast clearDrawn and so add up
 * over frames.
 */
#include "support/recording_renderer.h"

#include "gfx/number_label.h"
#include "land/landscape.h"

namespace volarium {

void RecordingRenderer::drawObject(const SceneObject& object) {
    // Only the address is kept, so the object must outlive any look through the record.
    objects_.push_back(&object);
}

void RecordingRenderer::drawLabel(const NumberLabel& label) {
    labels_.push_back(label.text());
}

void RecordingRenderer::drawLine(const Point3& from, const Point3& to, const Point3& colour) {
    lines_.push_back({from, to, colour});
}

ListId RecordingRenderer::allocate() {
    const ListId id = nextId_++;
    live_.insert(id);
    return id;
}

ListId RecordingRenderer::compileFlyerPart(FlyerPart part, DrawMode mode) {
    const ListId id = allocate();
    compiled_.push_back({id, part, mode});
    return id;
}

ListId RecordingRenderer::compileLabel(const NumberLabel&) {
    return allocate();
}

ListId RecordingRenderer::compileLandscape(const Landscape&) {
    ++landscapeCompiles_;
    return allocate();
}

void RecordingRenderer::drawLandscape(const Landscape& landscape, ListId list, bool immediate) {
    ++landscapeDrawCount_;
    if (immediate) {
        ++immediateLandscapeDraws_;
    }
    landscapeDraws_.push_back({list, immediate, landscape.shading() != ShadingMode::UnlitFlat});
    lighting_ = true;  // the landscape leaves lighting on whatever its shading
}

void RecordingRenderer::deleteList(ListId id) {
    // Nothing is erased for an id never handed out or already deleted.
    if (live_.erase(id) == 0) {
        ++badDeletes_;
    }
}

void RecordingRenderer::clearDrawn() {
    lines_.clear();
    objects_.clear();
    labels_.clear();
    landscapeDraws_.clear();
    landscapeDrawCount_ = 0;
    immediateLandscapeDraws_ = 0;
}

}  // namespace volarium
