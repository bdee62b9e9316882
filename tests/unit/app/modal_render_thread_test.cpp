// The render thread's flag protocol, with the main thread played by the test. Waits are bounded
// so that a broken protocol fails rather than hangs; nothing here measures speed.

#include <chrono>
#include <memory>
#include <thread>

#include "app/modal_render_thread.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

class ModalRenderThreadTest : public test::FlockFixture {
protected:
    /// Counts the frame-rate read-outs, which the render thread makes as it closes windows.
    class RefreshCountingShell final : public DocumentShell {
    public:
        explicit RefreshCountingShell(std::atomic<int>& refreshes) : refreshes_(&refreshes) {}
        void showFrameRate(int) override { ++*refreshes_; }

    private:
        std::atomic<int>* refreshes_;
    };

    RenderFlags flags;
    std::atomic<int> paints{0};
    std::atomic<int> refreshes{0};
    RefreshCountingShell shell{refreshes};
    std::atomic<bool> gateOpen{true};  ///< while false, a paint waits: the thread is held
    /// A paint has found the gate closed: the thread is held there until it opens. (Being inside
    /// a paint is not enough: that paint may have passed the gate before it closed.)
    std::atomic<bool> heldAtGate{false};
    std::atomic<double> secondsPerPaint{0.0};
    std::atomic<bool> leaving{false};       ///< the thread waits in its leaving hook
    std::atomic<bool> startedAgain{false};  ///< lets the thread out of its leaving hook
    std::unique_ptr<ModalRenderThread> renderThread;

    void SetUp() override {
        renderThread = std::make_unique<ModalRenderThread>(flags, doc, [this] {
            while (!gateOpen) {
                heldAtGate = true;
                std::this_thread::yield();
            }
            ticks.advanceSeconds(secondsPerPaint);
            ++paints;
        });
        doc.setShell(&shell);
    }
    void TearDown() override {
        gateOpen = true;
        startedAgain = true;
        renderThread.reset();
    }

    /// Waits, for at most ten seconds, until `done` holds.
    template <typename Condition>
    bool eventually(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    /// What an idle pass does to the thread.
    void idlePass() {
        flags.idlePassSeen = true;
        flags.keepRendering = false;
    }
};

TEST_F(ModalRenderThreadTest, PaintsCountsAndStopsAtTheNextIdlePass) {
    renderThread->start();
    EXPECT_FALSE(flags.renderThreadDone);
    ASSERT_TRUE(eventually([&] { return paints >= 3; }));
    EXPECT_GE(doc.frameRate().frameCounter(), 3);
    idlePass();
    ASSERT_TRUE(eventually([&] { return flags.renderThreadDone.load(); }));
    const int painted = paints;
    EXPECT_EQ(renderThread->threadsStarted(), 1);
    // Joining the thread leaves it no time to paint after it said it was done, however late
    // this one is scheduled: any paint after that answer counts before the join returns.
    renderThread.reset();
    EXPECT_EQ(paints, painted);
}

TEST_F(ModalRenderThreadTest, NeverASecondThreadWhileOneIsAlive) {
    renderThread->start();
    renderThread->start();
    // Told to stop, but held inside its frame: a new start makes the same thread carry on.
    gateOpen = false;
    ASSERT_TRUE(eventually([&] { return heldAtGate.load(); }));
    idlePass();
    renderThread->start();
    gateOpen = true;
    const int before = paints;
    ASSERT_TRUE(eventually([&] { return paints >= before + 5; }));
    EXPECT_FALSE(flags.renderThreadDone);
    EXPECT_EQ(renderThread->threadsStarted(), 1);

    idlePass();
    ASSERT_TRUE(eventually([&] { return flags.renderThreadDone.load(); }));
    renderThread->start();  // ended: this one is a new thread
    EXPECT_EQ(renderThread->threadsStarted(), 2);
}

// A start may come while the thread is leaving: past its last test of keepRendering, not yet
// marked done. The start then leaves the drawing to that thread, which must carry on.
TEST_F(ModalRenderThreadTest, AStartWhileTheThreadLeavesKeepsItDrawing) {
    renderThread->setLeavingHook([this] {
        if (!startedAgain) {
            leaving = true;
            while (!startedAgain) {
                std::this_thread::yield();
            }
        }
    });
    renderThread->start();
    ASSERT_TRUE(eventually([&] { return paints >= 1; }));
    idlePass();
    ASSERT_TRUE(eventually([&] { return leaving.load(); }));
    renderThread->start();
    startedAgain = true;

    const int before = paints;
    EXPECT_TRUE(eventually([&] { return paints >= before + 3; })) << "the flock froze";
    EXPECT_FALSE(flags.renderThreadDone);
    EXPECT_EQ(renderThread->threadsStarted(), 1);
    idlePass();
    ASSERT_TRUE(eventually([&] { return flags.renderThreadDone.load(); }));
}

TEST_F(ModalRenderThreadTest, ClosesFrameRateWindowsOnlyUntilAnIdlePassRuns) {
    secondsPerPaint = 0.25;  // a window closes every fourth frame
    renderThread->start();
    ASSERT_TRUE(eventually([&] { return refreshes >= 2; }));
    EXPECT_TRUE(doc.frameRate().lowFrameRate());  // 4 frames a second

    flags.idlePassSeen = true;  // the frame loop has taken over the windows
    const int seen = refreshes;
    const int painted = paints;
    ASSERT_TRUE(eventually([&] { return paints >= painted + 12; }));
    EXPECT_LE(refreshes, seen + 1);  // at most the one already under way
}

TEST_F(ModalRenderThreadTest, ClockAndFramesAdvanceWithTheThread) {
    secondsPerPaint = 0.1;
    renderThread->start();
    ASSERT_TRUE(eventually([&] { return paints >= 10; }));
    idlePass();
    ASSERT_TRUE(eventually([&] { return flags.renderThreadDone.load(); }));
    // The clock was brought up to the time of the last frame drawn.
    EXPECT_EQ(doc.clock().simulationTicks(), ticks.now());
}

TEST_F(ModalRenderThreadTest, DestroyingStopsARunningThread) {
    renderThread->start();
    ASSERT_TRUE(eventually([&] { return paints >= 1; }));
    renderThread.reset();  // must return, not hang
    EXPECT_FALSE(flags.keepRendering);
    EXPECT_TRUE(flags.renderThreadDone);
}

}  // namespace
}  // namespace volarium
