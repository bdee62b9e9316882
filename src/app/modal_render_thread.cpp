#include "app/modal_render_thread.h"

#include "sim/simulation.h"

namespace volarium {

ModalRenderThread::ModalRenderThread(RenderFlags& flags, Simulation& doc,
                                     std::function<void()> paintViews,
                                     std::function<void()> refreshFrameRate)
    : flags_(&flags),
      doc_(&doc),
      paintViews_(std::move(paintViews)),
      refreshFrameRate_(std::move(refreshFrameRate)) {}

ModalRenderThread::~ModalRenderThread() {
    flags_->keepRendering = false;
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ModalRenderThread::start() {
    flags_->idlePassSeen = false;
    flags_->keepRendering = true;
    if (!flags_->renderThreadDone) {
        return;  // still alive: it sees keepRendering again and carries on
    }
    flags_->renderThreadDone = false;
    if (thread_.joinable()) {
        thread_.join();  // the previous thread has said it is done; let it finish leaving
    }
    ++threadsStarted_;
    thread_ = std::thread(&ModalRenderThread::run, this);
}

void ModalRenderThread::run() {
    while (flags_->keepRendering) {
        paintViews_();
        ++framesDrawn_;
        doc_->frameRate().countFrame();
        doc_->clock().updateSimulationClock();
        // Once an idle pass has run, the frame loop closes the windows again.
        if (flags_->idlePassSeen) {
            continue;
        }
        // A broken timer reports no window time, so the check never divides by zero.
        if (doc_->frameRate().windowMilliseconds() >= 1000) {
            refreshFrameRate_();
        }
    }
    flags_->renderThreadDone = true;
}

}  // namespace volarium
