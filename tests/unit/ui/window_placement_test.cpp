// Where a window opens beside another: at its size where a side has room, made smaller where
// none has, and never over what must stay in sight.

#include <gtest/gtest.h>

#include <ostream>

#include "ui/window_placement.h"

QT_BEGIN_NAMESPACE
void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace volarium {
namespace {

constexpr QSize kChart{820, 480};
constexpr QSize kSmallest{480, 300};

TEST(WindowPlacement, BesideBelowAboveOrSmallerTable) {
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        const char* what;
        QRect anchor;
        QRect panel;  ///< to keep clear
        QRect expected;
    } cases[] = {
        {"room on the right", {0, 0, 400, 300}, {}, {400, 0, 820, 480}},
        {"room only on the left", {860, 100, 400, 300}, {}, {40, 100, 820, 480}},
        {"level with the top, kept on the screen", {0, 900, 400, 100}, {}, {400, 544, 820, 480}},
        {"below where neither side has room", {100, 0, 800, 500}, {}, {100, 500, 820, 480}},
        {"below, moved left to stay on the screen", {600, 0, 680, 500}, {}, {460, 500, 820, 480}},
        {"above where only there it fits", {100, 520, 800, 500}, {}, {100, 40, 820, 480}},
        // An 800 x 600 window at the top-left of a 1280 x 1024 screen: 480 on its right,
        // 424 below it. Below it keeps the larger part of its size.
        {"made smaller below", {0, 0, 800, 600}, {600, 0, 200, 600}, {0, 600, 820, 424}},
        {"made smaller beside", {0, 0, 800, 900}, {600, 0, 200, 900}, {800, 0, 480, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = besideWindow(c.anchor, kChart, screen, kSmallest, c.panel);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(screen.contains(placed));
        EXPECT_FALSE(placed.intersects(c.anchor));
    }
}

TEST(WindowPlacement, WithNoRoomAnywhereItStandsOverTheWindowButNeverOverItsPanel) {
    const QRect screen(0, 0, 1024, 768);
    const QRect window(0, 40, 800, 600);
    const QRect panel(604, 40, 196, 600);
    const QRect placed = besideWindow(window, kChart, screen, kSmallest, panel);
    EXPECT_EQ(placed, QRect(0, 40, 604, 480));  // over the view, at the panel's left
    EXPECT_FALSE(placed.intersects(panel));

    // A window at the screen's right edge with its panel there: the strip on the panel's left.
    const QRect right(224, 0, 800, 600);
    const QRect rightPanel(828, 0, 196, 600);
    EXPECT_FALSE(besideWindow(right, kChart, screen, kSmallest, rightPanel).intersects(rightPanel));

    // Nothing to keep clear (full screen): the screen's corner on the side with more room, as
    // before.
    EXPECT_EQ(besideWindow(screen, kChart, screen, kSmallest), QRect(204, 0, 820, 480));
}

TEST(WindowPlacement, AWindowTheUserMadeSmallerThanTheSmallestIsNotShrunkFurther) {
    const QRect screen(0, 0, 1024, 768);
    const QSize small(300, 200);
    // 224 on the right, 168 below: at the screen's edge on the side with more room.
    EXPECT_EQ(besideWindow({0, 0, 800, 600}, small, screen, kSmallest), QRect(724, 0, 300, 200));
    EXPECT_EQ(besideWindow({0, 0, 700, 500}, small, screen, kSmallest), QRect(700, 0, 300, 200));
}

}  // namespace
}  // namespace volarium
