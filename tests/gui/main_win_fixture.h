// The real main window on a display, for QTest: made, shown and set up as the program does.

#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>
#include <vector>

#include "app/main_win.h"
#include "platform/display_mode.h"
#include "platform/display_switch.h"
#include "run/run_options.h"
#include "sim/simulation.h"
#include "ui/control_panel.h"

namespace volarium::test {

/// Records the resolution switches full screen asks for.
class FakeDisplaySwitch final : public DisplaySwitch {
public:
    struct Log {
        std::vector<std::pair<unsigned, unsigned>> switches;
        int restores = 0;
    };
    explicit FakeDisplaySwitch(Log& log) : log_(&log) {}
    bool switchTo(unsigned width, unsigned height) override {
        log_->switches.emplace_back(width, height);
        return true;
    }
    void restore() override { ++log_->restores; }

private:
    Log* log_;
};

/// A display driver that reports 640 x 480, 800 x 600 and 1024 x 768, each at 16 and at 32 bits,
/// larger ones first, whatever display the tests run on.
class ThreeSizesDisplayModes final : public DisplayModeSource {
public:
    std::vector<DisplayMode> reportedModes() const override {
        return {{1024, 768, 16}, {1024, 768, 32}, {800, 600, 32},
                {800, 600, 16},  {640, 480, 16},  {640, 480, 32}};
    }
};

class MainWinTest : public ::testing::Test {
protected:
    /// The clock the document and the window read: the wall's, or one the test moves itself.
    enum class Clock { Wall, Manual };
    explicit MainWinTest(Clock clock = Clock::Wall)
        : ticks(clock == Clock::Manual ? static_cast<const TickSource&>(manualTicks) : wallTicks) {}

    SteadyTickSource wallTicks;
    /// Time passes on it only as the test advances it: a test of what a stretch of time does,
    /// or does not do, flies exactly that stretch, however slowly the machine runs.
    ManualTickSource manualTicks;
    const TickSource& ticks;
    /// The frame rate is measured on a clock held still: no window closes, so however slowly
    /// this machine draws (a sanitizer build, a loaded CI runner), the flock is never cut and
    /// never held back from growing.
    ManualTickSource frameRateTicks;
    Simulation doc{ticks};
    FakeDisplaySwitch::Log displayLog;
    /// The largest flock the window flies, set before it shows as the program sets it.
    int flyerLimit = kWindowMaxFlyers;
    std::unique_ptr<MainWin> window;

    void SetUp() override {
        doc.setSeedSource([] { return 5u; });
        doc.frameRate().measureWith(frameRateTicks);
        window =
            std::make_unique<MainWin>(doc, ticks, std::make_unique<FakeDisplaySwitch>(displayLog),
                                      std::make_unique<ThreeSizesDisplayModes>());
        window->setFlyerLimit(flyerLimit);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->paintViews();  // the first paint sets the scene up
        ASSERT_TRUE(doc.isSetUp());
        window->setFocus();
    }
    void TearDown() override { window.reset(); }

    /// Labels of the panel, as shown.
    std::vector<QString> panelTexts() const {
        std::vector<QString> texts;
        for (const QLabel* l : window->panel().findChildren<QLabel*>()) {
            texts.push_back(l->text());
        }
        return texts;
    }
    bool panelShows(const QString& text) const {
        const auto texts = panelTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(window.get(), k, m);
        QApplication::processEvents();
    }
    /// Runs idle passes, serving events between them as the program's loop does, until `done`
    /// holds; the number of passes it took, or -1 after `limit` passes.
    template <typename Condition>
    int idleUntil(Condition done, int limit = 200) {
        for (int passes = 0; passes <= limit; ++passes) {
            if (done()) {
                return passes;
            }
            window->idlePass();
            QApplication::processEvents();
        }
        return -1;
    }
};

}  // namespace volarium::test
