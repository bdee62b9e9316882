/*
 * Moves and releases ownership of a compiled list: a move leaves its source empty, so only the
 * last holder asks the renderer to delete.
 */
#include "base/scene_object.h"

#include <utility>

namespace volarium {

DrawList::DrawList(DrawList&& other) noexcept
    : renderer_(std::exchange(other.renderer_, nullptr)), id_(std::exchange(other.id_, 0)) {}

DrawList& DrawList::operator=(DrawList&& other) noexcept {
    if (this != &other) {
        // Deletes the list held so far before its id is overwritten.
        reset();
        renderer_ = std::exchange(other.renderer_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void DrawList::reset() {
    if (id_ != 0 && renderer_ != nullptr) {
        renderer_->deleteList(id_);
    }
    id_ = 0;
    renderer_ = nullptr;
}

}  // namespace volarium
