#include "app/modal_render_thread.h"

#include "sim/simulation.h"

namespace volarium {

ModalRenderThread::ModalRenderThread(RenderFlags& flags, Simulation& doc,
                                     std::function<void()> paintViews)
    : flags_(&flags), doc_(&doc), paintViews_(std::move(paintViews)) {}

ModalRenderThread::~ModalRenderThread() {
    flags_->keepRendering = false;
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ModalRenderThread::start() {
    flags_->idlePassSeen = false;
    flags_->keepRendering = true;
    // Whoever turns renderThreadDone from true to false owns the drawing: a live thread that is
    // leaving takes it back itself (see run), or this start takes it and begins a new thread.
    bool done = true;
    if (!flags_->renderThreadDone.compare_exchange_strong(done, false)) {
        return;  // still alive: it sees keepRendering again and carries on
    }
    if (thread_.joinable()) {
        thread_.join();  // the previous thread has given up the drawing; let it finish leaving
    }
    ++threadsStarted_;
    thread_ = std::thread(&ModalRenderThread::run, this);
}

void ModalRenderThread::run() {
    for (;;) {
        drawWhileAsked();
        if (leavingHook_) {
            leavingHook_();
        }
        flags_->renderThreadDone = true;
        // A start between the last test of keepRendering and the line above saw this thread
        // alive and left the drawing to it: carry on, unless a later start began a new thread.
        bool done = true;
        if (!flags_->keepRendering ||
            !flags_->renderThreadDone.compare_exchange_strong(done, false)) {
            return;
        }
    }
}

void ModalRenderThread::drawWhileAsked() {
    while (flags_->keepRendering) {
        // An idle pass without the per-idle step, which waits for this thread to end.
        paintViews_();
        ++framesDrawn_;
        // Once an idle pass has run, the frame loop closes the windows again.
        doc_->endFrame(flags_->idlePassSeen ? FrameRateUpkeep::Count
                                            : FrameRateUpkeep::CountAndClose);
    }
}

}  // namespace volarium
