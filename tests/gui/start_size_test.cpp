// The window's size at start under a window manager: 800 x 600 with the frame the manager puts
// round it, the size Ctrl+6 sets. The tests' X server has no window manager, so a tiny one frames
// the window here.

#include <gtest/gtest.h>
#include <QTest>
#include <memory>

#include "app/main_win.h"
#include "platform/display_switch.h"
#include "sim/simulation.h"
#include "tiny_window_manager.h"

namespace volarium {
namespace {

constexpr int kBorder = 5;
constexpr int kTitleBar = 22;

class StartSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!manager.running()) {
            GTEST_SKIP() << "another window manager runs on this display";
        }
        doc.setSeedSource([] { return 5u; });
        window = std::make_unique<MainWin>(doc, ticks);
        window->show();
    }
    void TearDown() override { window.reset(); }

    /// Serves the window manager until the window's frame stands at `size`; false when it never
    /// did within ten seconds.
    bool framedAt(QSize size) {
        return QTest::qWaitFor(
            [&] {
                manager.serve();
                return manager.frameOf(window->winId()).size() == size;
            },
            10000);
    }
    QSize frameSize() const { return manager.frameOf(window->winId()).size(); }
    /// Serves the window manager until the window knows the frame it stands in, as a user's
    /// next command finds it.
    bool settled() {
        return QTest::qWaitFor(
            [&] {
                manager.serve();
                const QRect frame = manager.frameOf(window->winId());
                return window->frameGeometry().size() == frame.size() &&
                       window->size() == frame.size() - QSize(2 * kBorder, kTitleBar + kBorder);
            },
            10000);
    }

    test::TinyWindowManager manager{kBorder, kTitleBar};  // before the window, gone after it
    SteadyTickSource ticks;
    Simulation doc{ticks};
    std::unique_ptr<MainWin> window;
};

TEST_F(StartSizeTest, TheFramedWindowStartsAt800By600AsCtrl6SetsIt) {
    EXPECT_TRUE(framedAt(QSize(800, 600))) << frameSize().width() << "x" << frameSize().height();
    ASSERT_TRUE(settled());
    EXPECT_EQ(window->size(), QSize(800 - 2 * kBorder, 600 - kTitleBar - kBorder));
    // Ctrl+7 and back with Ctrl+6: the same outer size as at start.
    window->runCommand(CommandId::Window1024x768);
    EXPECT_TRUE(framedAt(QSize(1024, 768)));
    ASSERT_TRUE(settled());
    window->runCommand(CommandId::Window800x600);
    EXPECT_TRUE(framedAt(QSize(800, 600))) << frameSize().width() << "x" << frameSize().height();
}

}  // namespace
}  // namespace volarium
