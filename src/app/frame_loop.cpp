/*
 * Each idle pass does window work left pending, steps and paints the flock through the document,
 * then retries a waiting close, guided by flags shared with the render thread.
 */
#include "app/frame_loop.h"

#include "sim/simulation.h"

namespace volarium {

FrameLoop::FrameLoop(RenderFlags& flags, Simulation& doc, FrameLoopHooks hooks)
    : flags_(&flags), doc_(&doc), hooks_(std::move(hooks)) {}

void FrameLoop::idlePass() {
    if (insideModal()) {
        return;
    }
    flags_->idlePassSeen = true;
    flags_->keepRendering = false;  // a live render thread ends after the frame it is drawing
    // The hook clears the flag once done, so a toggle that cannot happen yet is tried again next
    // pass.
    if (flags_->panelTogglePending && hooks_.togglePanel) {
        hooks_.togglePanel();
    }
    if (flags_->fullScreenPending && hooks_.switchToFullScreen) {
        hooks_.switchToFullScreen();
    }
    if (hooks_.rebuildNextMesh && flags_->renderThreadDone) {
        hooks_.rebuildNextMesh();
    }
    doc_->idlePass(
        [this] {
            if (hooks_.paintViews) {
                hooks_.paintViews();
            }
        },
        FrameRateUpkeep::CountAndClose);
    if (hooks_.updateHoverFromCursor) {
        hooks_.updateHoverFromCursor();
    }
    // Closing reaches onCloseRequested, which refuses until renderThreadDone, so closePending
    // brings the request back.
    if (flags_->closePending && hooks_.requestClose) {
        hooks_.requestClose();
    }
}

bool FrameLoop::onCloseRequested() {
    flags_->keepRendering = false;
    flags_->closePending = true;
    return flags_->renderThreadDone;
}

}  // namespace volarium
