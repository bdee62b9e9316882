#include "app/main_thread_calls.h"

namespace volarium {

void MainThreadCalls::callAndWait(std::function<void()> call) {
    std::unique_lock lock(mutex_);
    // One worker at a time: wait for the slot, then for this call's turn to be served.
    done_.wait(lock, [this] { return !pending_; });
    pending_ = std::move(call);
    const unsigned long long ticket = served_ + 1;
    done_.wait(lock, [this, ticket] { return served_ >= ticket; });
}

bool MainThreadCalls::serve() {
    std::function<void()> call;
    {
        const std::lock_guard lock(mutex_);
        if (!pending_) {
            return false;
        }
        call = pending_;
    }
    call();  // without the lock: the call may take a whole frame
    {
        const std::lock_guard lock(mutex_);
        pending_ = nullptr;
        ++served_;
    }
    done_.notify_all();
    return true;
}

}  // namespace volarium
