// Where the control panel's controls stand: the rows of its layout table, in panel pixels.

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <functional>

#include "main_win_fixture.h"

namespace volarium {
namespace {

using test::MainWinTest;

/// Finds one control of the panel.
using Finder = std::function<QWidget*(const QWidget& panel)>;

// Matches by prefix because a read-out's text goes on with its current value. The text is captured
// by value, so the finder can outlive the argument it was made from. The first match wins, and
// null means no such label, which the callers check.
Finder labelStarting(const QString& text) {
    return [text](const QWidget& panel) -> QWidget* {
        for (QLabel* l : panel.findChildren<QLabel*>()) {
            if (l->text().startsWith(text)) {
                return l;
            }
        }
        return nullptr;
    };
}
/// The sliders are told apart by their ranges.
Finder sliderOf(int minimum, int maximum) {
    // Both bounds must match, since four of the five sliders start at 0: only the upper bound
    // tells 0 to 180 from 0 to 359. A new slider needs a range of its own, or this returns
    // whichever child comes first.
    return [=](const QWidget& panel) -> QWidget* {
        for (QSlider* s : panel.findChildren<QSlider*>()) {
            if (s->minimum() == minimum && s->maximum() == maximum) {
                return s;
            }
        }
        return nullptr;
    };
}
// The whole caption must match, so a button whose caption changes is found only while it shows
// this text.
Finder button(const QString& text) {
    return [text](const QWidget& panel) -> QWidget* {
        for (QPushButton* b : panel.findChildren<QPushButton*>()) {
            if (b->text() == text) {
                return b;
            }
        }
        return nullptr;
    };
}

struct Row {
    const char* control;
    Finder find;
    QRect place;  ///< x, y, width, height in the 200-pixel panel
};

TEST_F(MainWinTest, ThePanelsControlsStandWhereItsLayoutTablePutsThem) {
    // The five slider groups repeat every 63 pixels: a read-out 18 high at y = 9, its slider 27
    // high at 9 + 18 = 27, and the next read-out at 9 + 63 = 72.
    const Row rows[] = {
        {"flyer count read-out", labelStarting("Number of Flyers: "), {0, 9, 200, 18}},
        {"flyer count slider", sliderOf(0, 200), {0, 27, 200, 27}},
        {"mesh size read-out", labelStarting("Flyers' Mesh Size: "), {0, 72, 200, 18}},
        {"mesh size slider", sliderOf(15, 250), {0, 90, 200, 27}},
        {"distance read-out", labelStarting("Camera Distance: "), {0, 135, 200, 18}},
        {"distance slider", sliderOf(0, 1000), {0, 153, 200, 27}},
        {"elevation read-out", labelStarting("Camera Elevation: "), {0, 198, 200, 18}},
        {"elevation slider", sliderOf(0, 180), {0, 216, 200, 27}},
        {"rotation read-out", labelStarting("Camera Rotation: "), {0, 261, 200, 18}},
        {"rotation slider", sliderOf(0, 359), {0, 279, 200, 27}},
        {"Centre Angle", button("Centre Angle"), {40, 306, 120, 27}},
        {"camera read-out", labelStarting("Camera On: "), {0, 351, 200, 18}},
        {"Change View", button("Change View"), {40, 369, 120, 27}},
        {"Prev Boid", button("Prev Boid"), {10, 402, 90, 27}},
        {"Next Boid", button("Next Boid"), {100, 402, 90, 27}},
        {"frame-rate read-out", labelStarting("Frames per Second: "), {0, 447, 200, 18}},
        {"time read-out", labelStarting("Time: "), {0, 465, 200, 18}},
        {"Start/Stop", button("Stop"), {40, 483, 120, 27}},
        {"predators read-out", labelStarting("Predators: "), {0, 512, 100, 18}},
        {"catches read-out", labelStarting("Catches: "), {100, 512, 100, 18}},
        {"wind read-out", labelStarting("Wind: "), {0, 530, 200, 18}},
    };
    const QWidget& panel = window->panel();
    // The x positions and widths in the table count on this width, so the test stops here if it
    // differs.
    ASSERT_EQ(panel.width(), 200);
    // The window as it starts, 800 x 600; a window manager takes its title bar from that too.
    ASSERT_EQ(window->size(), QSize(800, 600));
    constexpr int kTitleBar = 28;
    for (const Row& row : rows) {
        const QWidget* control = row.find(panel);
        ASSERT_NE(control, nullptr) << row.control;
        EXPECT_EQ(control->geometry(), row.place)
            << row.control << " at " << control->x() << "," << control->y() << " "
            << control->width() << "x" << control->height();
        // QRect's bottom() is y + height - 1, hence the + 1. The lowest row ends at 530 + 18 =
        // 548, so the panel must be at least 548 + 28 = 576 high.
        EXPECT_LE(control->geometry().bottom() + 1, panel.height() - kTitleBar)
            << row.control << " falls below the panel of a framed window at its start size";
    }
}

TEST_F(MainWinTest, ThePanelKeepsItsPlacesThroughResizesAndHiding) {
    const QWidget& panel = window->panel();
    // Looked up once and kept, so the later checks follow the same widget even if its caption
    // changes.
    const QWidget* startStop = button("Stop")(panel);
    ASSERT_NE(startStop, nullptr);
    for (const QSize size : {QSize(1024, 768), QSize(700, 560)}) {
        window->resize(size);
        // A resize may take effect only after events have been handled, so the geometry is read
        // once the window has the new size.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }, 5000));
        EXPECT_EQ(startStop->geometry(), QRect(40, 483, 120, 27));
    }
    // The geometry is compared after the second Tab only; where the button stands between the two
    // is left open.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(startStop->geometry(), QRect(40, 483, 120, 27));
}

}  // namespace
}  // namespace volarium
