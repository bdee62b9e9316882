#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace volarium {

/// Lets a worker thread have work done on the main thread and wait for it: the worker hands over
/// a call, the main thread runs it at its next `serve` (a zero-interval timer keeps serving even
/// inside a dialog's loop), and the worker goes on once it has run. No window-system call crosses
/// threads, and every hand-over is through a mutex the thread checkers can see.
class MainThreadCalls {
public:
    /// Worker thread: runs `call` on the main thread and returns once it has run.
    void callAndWait(std::function<void()> call);

    /// Main thread: runs the call a worker waits on, if any. True when one ran.
    bool serve();

private:
    std::mutex mutex_;
    std::condition_variable done_;
    std::function<void()> pending_;  ///< the waiting call; empty when none
    unsigned long long served_ = 0;  ///< calls run so far
};

}  // namespace volarium
