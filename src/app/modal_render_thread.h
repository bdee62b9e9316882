#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace volarium {

class Simulation;

/// Where the frame loop and the modal render thread meet. Each flag has one writer per
/// transition and is polled by the other side, so every one is atomic; no lock is taken.
struct RenderFlags {
    std::atomic<bool> keepRendering{false};    ///< the render thread shall go on drawing
    std::atomic<bool> renderThreadDone{true};  ///< no render thread is alive
    std::atomic<bool> idlePassSeen{false};     ///< an idle pass ran since the thread started
    std::atomic<bool> closePending{false};     ///< a close waits for the thread to end
    std::atomic<bool> panelTogglePending{false};
    std::atomic<bool> fullScreenPending{false};
};

/// Keeps frames coming while a modal dialog or a nested event loop holds the main thread: it asks
/// the main thread to paint, frame after frame, and keeps the frame count, the simulation clock
/// and the frame-rate window, until an idle pass tells it to stop. It never touches a window,
/// the drawing context or a flyer itself.
class ModalRenderThread {
public:
    /// `paintViews` asks the main thread to paint both views and returns once it has; the
    /// document's shell sends the frame-rate read-out to the main thread the same way. `flags`
    /// and `doc` must outlive the thread.
    ModalRenderThread(RenderFlags& flags, Simulation& doc, std::function<void()> paintViews);
    /// Stops the thread and waits for it, so that nothing outlives what it uses.
    ~ModalRenderThread();
    ModalRenderThread(const ModalRenderThread&) = delete;
    ModalRenderThread& operator=(const ModalRenderThread&) = delete;

    /// Main thread only. Tells a thread to go on drawing, starting one unless one is alive (a
    /// thread told to stop that has not yet finished its frame simply carries on).
    void start();

    /// Runs on a thread that has stopped drawing, just before it marks itself done: where a start
    /// is hardest to get right, so tests start again there. Set before the first start.
    void setLeavingHook(std::function<void()> hook) { leavingHook_ = std::move(hook); }

    /// Threads started so far.
    int threadsStarted() const { return threadsStarted_.load(); }
    /// Frames the threads have had painted so far.
    long long framesDrawn() const { return framesDrawn_.load(); }

private:
    void run();
    /// Draws frames until keepRendering is cleared.
    void drawWhileAsked();

    RenderFlags* flags_;
    Simulation* doc_;
    std::function<void()> paintViews_;
    std::function<void()> leavingHook_;
    std::thread thread_;
    std::atomic<int> threadsStarted_{0};
    std::atomic<long long> framesDrawn_{0};
};

}  // namespace volarium
