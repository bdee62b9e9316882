#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "support/fake_shell.h"
#include "support/flock_fixture.h"

namespace volarium {
namespace {

/// The windows played by a log of what the idle pass asked of them.
class FrameLoopTest : public test::FlockFixture {
protected:
    RenderFlags flags;
    std::vector<std::string> log;
    test::FakeShell shell;
    bool closed = false;
    FrameLoop loop{
        flags,
        doc,
        {[this] {
             log.push_back("toggle panel");
             flags.panelTogglePending = !flags.renderThreadDone;
         },
         [this] {
             log.push_back("full screen");
             flags.fullScreenPending = false;
         },
         [this] { log.push_back("paint (" + std::to_string(doc.flyerCount()) + " flyers)"); },
         [this] { log.push_back("hover"); },
         [this] {
             log.push_back("close");
             closed = loop.onCloseRequested();
         },
         [this] { log.push_back("rebuild a mesh"); }}};

    void SetUp() override {
        doc.setShell(&shell);
        doc.setSeedSource([] { return 1u; });
        doc.setTargetCount(2);
        doc.setUpScene();
    }
};

TEST_F(FrameLoopTest, APassStepsPaintsCountsAndRepicksInOrder) {
    doc.setTargetCount(3);
    flags.panelTogglePending = true;
    flags.fullScreenPending = true;
    loop.idlePass();
    // The window's mesh first, as the flock's step comes first; the flock grows before the
    // frame is painted.
    EXPECT_EQ(log, (std::vector<std::string>{"toggle panel", "full screen", "rebuild a mesh",
                                             "paint (3 flyers)", "hover"}));
    EXPECT_TRUE(flags.idlePassSeen);
    EXPECT_FALSE(flags.keepRendering);
    EXPECT_FALSE(flags.panelTogglePending);
    EXPECT_EQ(doc.frameRate().frameCounter(), 1);
}

TEST_F(FrameLoopTest, TheClockAndTheFrameRateFollowThePasses) {
    for (int i = 0; i < 10; ++i) {
        ticks.advanceSeconds(0.1);
        loop.idlePass();
    }
    EXPECT_EQ(doc.clock().simulationTicks(), ticks.now());
    EXPECT_EQ(shell.ratesShown, std::vector<int>{10});  // one window of a second, 10 frames
    EXPECT_FALSE(doc.frameRate().lowFrameRate());
}

TEST_F(FrameLoopTest, ACloseDuringTheRenderThreadWaitsAndIsNeverLost) {
    flags.renderThreadDone = false;  // a render thread is still drawing
    flags.keepRendering = true;
    EXPECT_FALSE(loop.onCloseRequested());
    EXPECT_FALSE(flags.keepRendering);
    loop.idlePass();
    EXPECT_FALSE(closed);           // asked again, still waiting
    flags.renderThreadDone = true;  // the thread has ended
    loop.idlePass();
    EXPECT_TRUE(closed);
}

TEST_F(FrameLoopTest, NoPassWhileOurModalDialogHoldsTheMainThread) {
    {
        FrameLoop::ModalGuard dialog(loop);
        loop.idlePass();
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(flags.idlePassSeen);
    }
    loop.idlePass();
    EXPECT_FALSE(log.empty());
}

}  // namespace
}  // namespace volarium
