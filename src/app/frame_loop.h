#pragma once

#include <functional>

#include "app/modal_render_thread.h"

namespace volarium {

class Simulation;

/// What the frame loop asks of the windows in each idle pass.
struct FrameLoopHooks {
    /// The control-panel toggle: clears `panelTogglePending` once done.
    std::function<void()> togglePanel;
    /// The switch to full screen: clears `fullScreenPending` once done.
    std::function<void()> switchToFullScreen;
    /// Paints the 3-D view (which advances the flock a frame) and then the control panel.
    std::function<void()> paintViews;
    /// Re-picks the flyer under the mouse cursor.
    std::function<void()> updateHoverFromCursor;
    /// Sends the main frame a close request and waits for it to be handled.
    std::function<void()> requestClose;
    /// The window's share of the per-idle step: one flyer's mesh rebuilt after a change of shape
    /// or drawing mode. Waits, as the flock's step does, while a render thread draws.
    std::function<void()> rebuildNextMesh;
};

/// The idle-driven frame loop: every pass steps the flock, paints one frame, counts it, keeps
/// the simulation clock and the frame-rate window, re-picks under the cursor and carries out
/// work that waited for the render thread to end.
class FrameLoop {
public:
    /// `flags` and `doc` must outlive the loop.
    FrameLoop(RenderFlags& flags, Simulation& doc, FrameLoopHooks hooks);

    /// One idle pass; does nothing while one of our modal dialogs holds the main thread (the
    /// render thread draws then).
    void idlePass();

    /// The main frame's close handler: true when the frame may close now. While a render thread
    /// is alive the close waits; each idle pass asks again until it goes through.
    bool onCloseRequested();

    /// Marks the main thread as held by one of our modal dialogs for the guard's lifetime.
    class ModalGuard {
    public:
        explicit ModalGuard(FrameLoop& loop) : loop_(&loop) { ++loop_->modalDepth_; }
        ~ModalGuard() { --loop_->modalDepth_; }
        ModalGuard(const ModalGuard&) = delete;
        ModalGuard& operator=(const ModalGuard&) = delete;

    private:
        FrameLoop* loop_;
    };
    bool insideModal() const { return modalDepth_ > 0; }

private:
    RenderFlags* flags_;
    Simulation* doc_;
    FrameLoopHooks hooks_;
    int modalDepth_ = 0;  ///< main thread only
};

}  // namespace volarium
