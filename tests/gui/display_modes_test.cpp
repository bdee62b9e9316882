// The X server's own list of modes: needs a display, like the window's tests.

#include "platform/xrandr_display_modes.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace volarium {
namespace {

TEST(DisplayModesOfTheServer, ThePrimaryOutputListsTheScreensOwnMode) {
    const std::vector<DisplayMode> reported = XRandrDisplayModes().reportedModes();
    ASSERT_FALSE(reported.empty());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    bool screenSize = false;
    for (const DisplayMode& m : reported) {
        EXPECT_GT(m.width, 0u);
        EXPECT_GT(m.height, 0u);
        screenSize = screenSize || (static_cast<int>(m.width) == screen.width() &&
                                    static_cast<int>(m.height) == screen.height());
    }
    EXPECT_TRUE(screenSize);
    // On a 24-bit screen (Xvfb in the tests) every mode is offered for full screen.
    EXPECT_EQ(fullScreenModes(reported).size(), std::min(reported.size(), kMaxListedModes));
}

}  // namespace
}  // namespace volarium
