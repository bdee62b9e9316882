// Work handed from a worker to the main thread: each call runs on the serving thread, once, in
// order, and the worker waits for it. Plain (non-atomic) data touched by the calls shows, under
// ThreadSanitizer, that the hand-over orders memory as a lock would.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/main_thread_calls.h"

namespace volarium {
namespace {

TEST(MainThreadCalls, EachCallRunsOnceOnTheServingThreadAndTheWorkerWaitsForIt) {
    MainThreadCalls calls;
    std::vector<int> ran;  // touched by the calls only, on this thread
    int seenByWorker = -1;
    const std::thread::id mainId = std::this_thread::get_id();
    bool allOnMain = true;
    std::atomic<bool> workerDone{false};
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            calls.callAndWait([&, i] {
                ran.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
            });
            seenByWorker = static_cast<int>(ran.size());  // the call has run: no race
            if (seenByWorker != i + 1) {
                break;
            }
        }
        workerDone = true;
    });
    while (!workerDone) {
        calls.serve();
    }
    worker.join();
    EXPECT_FALSE(calls.serve());  // nothing left over
    ASSERT_EQ(ran.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(ran[i], i);
    }
    EXPECT_EQ(seenByWorker, 200);
    EXPECT_TRUE(allOnMain);
}

TEST(MainThreadCalls, ServingWithNothingWaitingDoesNothing) {
    MainThreadCalls calls;
    EXPECT_FALSE(calls.serve());
}

}  // namespace
}  // namespace volarium
