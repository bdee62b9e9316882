// The panel's "Number of Flyers" read-out and its count slider show the flock's real size after
// every change of it, whatever made the change.

#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>

#include "cli/command_line.h"
#include "config/config_file.h"
#include "main_win_fixture.h"
#include "ui/readouts.h"

namespace volarium {
namespace {

using test::MainWinTest;

QSlider* countSlider(const ControlPanel& panel) {
    return panel.findChild<QSlider*>(QStringLiteral("flyerCountSlider"));
}

/// What the panel shows of the flock's size.
struct Shown {
    QString readOut;
    int slider;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << '"' << s.readOut.toStdString() << "\", slider at " << s.slider;
}

/// How the panel shows a flock of `count`.
Shown showing(int count) {
    return {QStringLiteral("Number of Flyers: %1").arg(count), count};
}

Shown shownBy(const ControlPanel& panel) {
    for (const QLabel* l : panel.findChildren<QLabel*>()) {
        if (l->text().startsWith(QStringLiteral("Number of Flyers"))) {
            return {l->text(), countSlider(panel)->value()};
        }
    }
    return {};
}

class FlockSizeShownTest : public MainWinTest {
protected:
    void SetUp() override {
        MainWinTest::SetUp();
        ASSERT_NE(countSlider(window->panel()), nullptr);
    }
    Shown shown() const { return shownBy(window->panel()); }
    /// Idle passes until the flock has `count` flyers.
    bool settlesAt(int count) {
        return idleUntil([&] { return doc.flyerCount() == count; }) >= 0;
    }
    /// The user moves the count slider one step up, as the mouse wheel does.
    void nudgeSliderUp() {
        countSlider(window->panel())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
};

TEST_F(FlockSizeShownTest, AddAndRemoveKeys) {
    key(Qt::Key_Equal);
    ASSERT_TRUE(settlesAt(21));
    EXPECT_EQ(shown(), showing(21));
    key(Qt::Key_Minus);
    key(Qt::Key_Minus);
    ASSERT_TRUE(settlesAt(19));
    EXPECT_EQ(shown(), showing(19));
    nudgeSliderUp();  // from what the slider shows, not from a stale position
    ASSERT_TRUE(settlesAt(20));
    EXPECT_EQ(shown(), showing(20));
}

TEST_F(FlockSizeShownTest, AddFlyerMovesTheSliderAtOnce) {
    key(Qt::Key_Equal);
    key(Qt::Key_Equal);  // both before the per-idle step adds a flyer
    EXPECT_EQ(shown(), (Shown{QStringLiteral("Number of Flyers: 20"), 22}))
        << "the slider shows the size asked for, the read-out the flock's";
    nudgeSliderUp();  // from the size asked for: neither flyer is taken back
    EXPECT_EQ(doc.targetCount(), 23);
    ASSERT_TRUE(settlesAt(23));
    EXPECT_EQ(shown(), showing(23));
}

TEST_F(FlockSizeShownTest, TheCutOfASlowFlock) {
    doc.setTargetCount(doc.flyerCount() * 3 / 4);  // what the cut does to the target
    ASSERT_TRUE(settlesAt(15));
    EXPECT_EQ(shown(), showing(15));
}

TEST_F(FlockSizeShownTest, GrowthTowardsTheSlider) {
    countSlider(window->panel())->setSliderDown(true);  // the user holds it
    countSlider(window->panel())->setSliderPosition(24);
    ASSERT_EQ(doc.targetCount(), 24);
    ASSERT_TRUE(settlesAt(22));
    EXPECT_EQ(shown(), (Shown{QStringLiteral("Number of Flyers: 22"), 24}))
        << "a held slider stays under the pointer";
    countSlider(window->panel())->setSliderDown(false);
    EXPECT_EQ(shown(), showing(22));
    ASSERT_TRUE(settlesAt(24));
    EXPECT_EQ(shown(), showing(24));
}

/// The window on clocks the test moves: the simulation's and the frame rate's.
class SlowFramesCut : public MainWinTest {
protected:
    SlowFramesCut() : MainWinTest(Clock::Manual) {}
    QStatusBar* statusBar() const { return window->findChild<QStatusBar*>(); }
};

TEST_F(SlowFramesCut, TheWindowSaysWhenAndToWhatSlowFramesCutTheFlock) {
    EXPECT_EQ(statusBar(), nullptr) << "a window never cut gives the view its whole height";
    EXPECT_TRUE(window->flockCutNotice().isEmpty());
    ASSERT_EQ(doc.flyerCount(), 20);

    manualTicks.advanceSeconds(6.0);  // past the start's grace
    window->idlePass();
    frameRateTicks.advanceSeconds(1.0);  // a second with a frame or two in it
    window->idlePass();                  // closes the frame-rate window: a slow one
    ASSERT_TRUE(doc.frameRate().lowFrameRate());
    const std::string at = clockText(doc.clock().simulationTicks(), doc.clock().frequency());
    window->idlePass();  // the per-idle step cuts
    ASSERT_EQ(doc.flyerCount(), 15);
    QApplication::processEvents();

    const QString notice = window->flockCutNotice();
    EXPECT_EQ(notice.toStdString(), "At " + at + " the flock was cut to 15 flyers: " +
                                        std::to_string(doc.frameRate().framesPerSecond()) +
                                        " frames a second is too slow");
    ASSERT_NE(statusBar(), nullptr);
    EXPECT_TRUE(statusBar()->isVisible());
    const auto* shown = statusBar()->findChild<QLabel*>(QStringLiteral("flockCutNotice"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), notice);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shownBy(window->panel()), showing(15));

    // Full screen is the view's alone; back in the window, the notice is there again.
    key(Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(window->isFullScreenMode());
    EXPECT_FALSE(statusBar()->isVisible());
    key(Qt::Key_Escape);
    EXPECT_TRUE(statusBar()->isVisible());
    EXPECT_EQ(window->flockCutNotice(), notice);
}

/// A start with options: the document readied from them, the window's first paint, then the
/// options' completion, as the program does.
struct StartCase {
    const char* what;
    std::vector<std::string> options;  ///< "FILE" stands for a configuration of `records`
    int records;
    int flyers;  ///< the flock once the options are carried out
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.what;
}

class StartOptionsTest : public FlockSizeShownTest,
                         public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const std::string file = folder.filePath(QStringLiteral("start.ini")).toStdString();
        std::vector<std::string> args = GetParam().options;
        for (std::string& a : args) {
            if (a == "FILE") {
                a = file;
            }
        }
        const std::vector<FlyerRecord> records(static_cast<std::size_t>(GetParam().records),
                                               FlyerRecord{.speed = 200, .reqSpeed = 200});
        ASSERT_TRUE(writeConfiguration(FlockConfiguration(records), file).ok);
        const ParsedCommandLine parsed = parseCommandLine(args);
        ASSERT_EQ(parsed.error, "");
        options = parsed.options;
        applySceneOptions(options, doc);
        flyerLimit = windowFlyerLimit(options);
        FlockSizeShownTest::SetUp();
        ASSERT_TRUE(applyOptionsAfterSetUp(options, doc, ExtraRecords::Unused).ok);
    }
    QTemporaryDir folder;
    RunOptions options;
};

TEST_P(StartOptionsTest, ShowTheFlockTheyMake) {
    const int flyers = GetParam().flyers;
    ASSERT_TRUE(settlesAt(flyers));
    EXPECT_EQ(shown(), showing(flyers));
    nudgeSliderUp();  // one more, not a cut to the slider's first position
    ASSERT_TRUE(settlesAt(flyers + 1));
    EXPECT_EQ(shown(), showing(flyers + 1));
}

INSTANTIATE_TEST_SUITE_P(
    FlockSize, StartOptionsTest,
    ::testing::Values(StartCase{"more flyers", {"--flyers", "60"}, 0, 60},
                      StartCase{"fewer flyers", {"--flyers", "7"}, 0, 7},
                      StartCase{
                          "a smaller flock loaded", {"--flyers", "60", "--load", "FILE"}, 50, 50},
                      StartCase{"a larger flock loaded", {"--load", "FILE"}, 50, 20}),
    [](const ::testing::TestParamInfo<StartCase>& startCase) {
        std::string name = startCase.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
}  // namespace volarium
