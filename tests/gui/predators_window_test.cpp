// The predators in the real window: their menu and keys, the camera riding with them, the
// read-outs that count them and their catches, the Predator Settings dialog and the flyer a click
// picks for them.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "camera/camera_control.h"
#include "dialog_driver.h"
#include "main_win_fixture.h"
#include "sim/hunt.h"
#include "ui/predator_settings_dialog.h"
#include "ui/view_gl.h"

namespace volarium {

// Drives the main window and the settings dialog through keys, clicks and menu items, then checks
// the hunt, the camera and the panel's labels against one another. The window tests run on
// PredatorsWindow, where time passes only when a test moves the clock, and flyUntil pairs each
// such move with the window's idle passes. The dialog tests need no main window: each builds a
// dialog on a local HuntSettings and checks what reaches it. PrintTo gives GoogleTest a readable
// form of those settings when a comparison fails; it stands outside the unnamed namespace so that
// argument-dependent lookup can find it.
void PrintTo(const HuntSettings& s, std::ostream* os) {
    // The table pairs each name with a pointer to a float member, so a field added to it is
    // printed without a change here. The three choices and the removal flag cannot be in it and
    // are written out by hand.
    for (const HuntField& f : kHuntFields) {
        *os << f.name << '=' << s.*f.member << ' ';
    }
    *os << "target=" << static_cast<int>(s.target) << " pursuit=" << static_cast<int>(s.pursuit)
        << " reaction=" << static_cast<int>(s.reaction) << " remove=" << s.removeCaught;
}

namespace {

using namespace test;  // the dialog driver

/// The window on a clock the test moves: a frame flies exactly the time the test gives it.
class PredatorsWindow : public MainWinTest {
protected:
    PredatorsWindow() : MainWinTest(Clock::Manual) {}

    // Read-only, for checks; tests that change the hunt go through doc.hunt().
    const Hunt& hunt() const { return doc.hunt(); }
    /// Frames of `seconds` each, until `done` holds; false when it never did.
    template <typename Condition>
    bool flyUntil(Condition done, double seconds = 1.0 / 60.0, int limit = 600) {
        // The condition does two jobs: each time it is asked, it first moves the clock by
        // `seconds`, then asks `done`. Even a condition that already holds therefore costs one
        // step. The limit bounds the flight too: 600 frames of 1/60 s are about 10 s, but 600 of
        // 0.001 s only about 0.6 s.
        return idleUntil(
                   [&] {
                       manualTicks.advanceSeconds(seconds);
                       return done();
                   },
                   limit) >= 0;
    }
    /// The Predators menu's items.
    QList<QAction*> predatorsItems() const {
        QList<QAction*> items;
        for (QAction* menu : window->QMainWindow::menuBar()->actions()) {
            // The match is on the full title with its mnemonic mark. If no menu has it, the list
            // stays empty and the comparisons in the tests fail.
            if (menu->text() == QStringLiteral("&Predators")) {
                for (QAction* a : menu->menu()->actions()) {
                    // Separators are left out so that a position here means the same item in
                    // predatorsMenu() and enabledItems().
                    if (!a->isSeparator()) {
                        items << a;
                    }
                }
            }
        }
        return items;
    }
    /// The texts of the Predators menu's items, without their keys.
    QStringList predatorsMenu() const {
        QStringList items;
        for (const QAction* a : predatorsItems()) {
            // The key, where an item shows one, follows a tab in its text; section 0 is what
            // stands before it. A text without a tab comes back whole.
            items << a->text().section(QLatin1Char('\t'), 0, 0);
        }
        return items;
    }
    /// Which of the Predators menu's items are enabled, in its order.
    std::vector<bool> enabledItems() const {
        std::vector<bool> enabled;
        for (const QAction* a : predatorsItems()) {
            enabled.push_back(a->isEnabled());
        }
        return enabled;
    }
};

TEST_F(PredatorsWindow, ThePredatorsMenuAddsAndRemovesThemAndThePanelCountsThem) {
    EXPECT_EQ(predatorsMenu(), (QStringList{"&Add Predator", "&Remove Predator", "Release &Gust",
                                            "&Follow Predator", "Predator &Settings..."}));
    EXPECT_TRUE(panelShows(QStringLiteral("Predators: 0")));
    EXPECT_TRUE(panelShows(QStringLiteral("Catches: 0")));
    // Each row holds the modifiers pressed with P and the count expected afterwards. The last row
    // removes once more with none left: the count stays at 0 and does not go negative.
    const struct {
        Qt::KeyboardModifiers keys;
        int predators;
    } steps[] = {{Qt::ControlModifier, 1},
                 {Qt::ControlModifier, 2},
                 {Qt::ControlModifier | Qt::ShiftModifier, 1},
                 {Qt::ControlModifier | Qt::ShiftModifier, 0},
                 {Qt::ControlModifier | Qt::ShiftModifier, 0}};
    for (const auto& s : steps) {
        key(Qt::Key_P, s.keys);
        EXPECT_EQ(hunt().predatorCount(), s.predators);
        const QString shown = QStringLiteral("Predators: %1").arg(s.predators);
        // The hunt's count is checked straight after the key, but the label is given frames to
        // catch up.
        EXPECT_TRUE(flyUntil([&] { return panelShows(shown); })) << shown.toStdString();
    }
}

// Add, Remove and Follow are greyed out where they could do nothing; their keys then do nothing.
TEST_F(PredatorsWindow, ItemsThatCouldDoNothingAreGreyedOut) {
    // Add, Remove, Release Gust, Follow, Settings.
    const std::vector<bool> none = {true, false, true, false, true};
    const std::vector<bool> some = {true, true, true, true, true};
    // At kMaxPredators only Add is off; the others still have a predator to act on.
    const std::vector<bool> full = {false, true, true, true, true};
    EXPECT_EQ(enabledItems(), none);
    // With no predator to ride with, the key must leave the camera in its landscape mode.
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(window->cameraControl().cameraMode(), CameraMode::Landscape);
    for (int n = 1; n <= Hunt::kMaxPredators; ++n) {
        key(Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(hunt().predatorCount(), n);
        // No frame is flown between the key and this check, so the items must already be right
        // when the key has been handled.
        EXPECT_EQ(enabledItems(), n < Hunt::kMaxPredators ? some : full) << n;
    }
    // One press beyond the limit: the count must not pass kMaxPredators.
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(hunt().predatorCount(), Hunt::kMaxPredators);
    key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(enabledItems(), some);
    // One predator has just been removed, so kMaxPredators - 1 are left and the loop presses the
    // key once for each.
    for (int n = Hunt::kMaxPredators - 1; n > 0; --n) {
        key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(hunt().predatorCount(), 0);
    EXPECT_EQ(enabledItems(), none);
    // Predators released at a set time come in a frame; the items follow within frames.
    doc.hunt().releasePredators(2, 0.0);
    // Count and items are asked together, since the items may lag behind the release by a frame.
    // Expecting `some` with two predators relies on kMaxPredators being above 2.
    EXPECT_TRUE(flyUntil([&] { return hunt().predatorCount() == 2 && enabledItems() == some; }));
}

TEST_F(PredatorsWindow, TheCameraRidesWithAPredatorAndLeavesItWhenItIsRemoved) {
    key(Qt::Key_P, Qt::ControlModifier);
    key(Qt::Key_P, Qt::ControlModifier);
    const Camera& camera = window->view().camera();
    // Each press goes on to the next predator and wraps after the last: with two, the order is 1,
    // 2, 1. The panel counts from 1 and the hunt from 0, hence n - 1 below.
    for (const int n : {1, 2, 1}) {
        key(Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(panelShows(QStringLiteral("Camera On: Predator %1").arg(n)));
        // Addresses are compared, not coordinates: the camera must point at the predator's own
        // position, so that it moves along without being told.
        EXPECT_EQ(camera.followed(), &hunt().predator(n - 1).position);
    }
    // The eye goes where the predator goes.
    const Point3 start = hunt().predator(0).position;
    // `start` is a copy, so it stays put while the predator flies; more than 50 units away from it
    // proves real movement.
    ASSERT_TRUE(flyUntil([&] { return (hunt().predator(0).position - start).length() > 50.0f; }));
    EXPECT_EQ(camera.followed(), &hunt().predator(0).position);

    key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);  // predator 2: the camera stays
    EXPECT_TRUE(panelShows(QStringLiteral("Camera On: Predator 1")));
    key(Qt::Key_F, Qt::ControlModifier);  // the next is the first again
    EXPECT_TRUE(panelShows(QStringLiteral("Camera On: Predator 1")));
    // This removes the predator being followed. The camera must let go of its position, which no
    // longer belongs to a predator in the hunt.
    key(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(panelShows(QStringLiteral("Camera On: Landscape")));
    EXPECT_EQ(window->cameraControl().cameraMode(), CameraMode::Landscape);
    EXPECT_FALSE(camera.isFollowing());
    // Half a second of flight, to show that later frames neither need the removed predator nor
    // make the camera follow again.
    for (int frame = 0; frame < 30; ++frame) {  // flies on, unharmed
        manualTicks.advanceSeconds(1.0 / 60.0);
        window->idlePass();
    }
    EXPECT_FALSE(camera.isFollowing());
}

TEST_F(PredatorsWindow, ACatchIsCountedOnThePanel) {
    doc.hunt().settings().cruiseSeconds = 0.0f;  // attacks at once
    const Flyer& prey = doc.flyer(0);
    doc.hunt().addPredator(prey.position() + Point3(2.0f, 0.0f, 0.0f), 0.0f);
    ASSERT_TRUE(flyUntil([&] { return hunt().catches() >= 1; }));
    // The label is waited for separately from the catch. The count is read anew at each frame, so
    // a further catch meanwhile changes the expected text as well.
    EXPECT_TRUE(
        flyUntil([&] { return panelShows(QStringLiteral("Catches: %1").arg(hunt().catches())); }));
    EXPECT_TRUE(panelShows(QStringLiteral("Predators: 1")));
}

TEST_F(PredatorsWindow, ACaughtFlyerLeavesAndTheCameraStaysWithItsOwnFlyer) {
    doc.hunt().settings().cruiseSeconds = 0.0f;
    doc.hunt().settings().removeCaught = true;
    const int count = doc.flyerCount();
    window->cameraControl().setFollowedFlyer(5);
    window->cameraControl().followFlyer();
    // An index changes when an earlier flyer leaves, so the serial is kept to recognise the same
    // flyer later.
    const std::uint64_t followed = doc.flyer(5).serial();
    const Camera& camera = window->view().camera();
    // A catch below the followed flyer: the camera rides on with it, one index down.
    doc.hunt().addPredator(doc.flyer(3).position() + Point3(1.0f, 0.0f, 0.0f), 0.0f);
    // Steps of a millisecond let the flight stop soon after the first catch, and the predator is
    // then removed before the checks, so that it takes no second flyer. The condition wants
    // exactly one flyer fewer.
    ASSERT_TRUE(flyUntil([&] { return doc.flyerCount() == count - 1; }, 0.001));
    doc.hunt().removePredator();
    EXPECT_EQ(doc.flyer(4).serial(), followed);
    EXPECT_EQ(window->cameraControl().followedFlyer(), 4);
    // The flyer's index has changed, so the camera has to point at the position found under index
    // 4 now. The panel counts from 1 and calls that flyer Boid 5.
    EXPECT_EQ(camera.followed(), &doc.flyer(4).position());
    EXPECT_TRUE(panelShows(QStringLiteral("Camera On: Boid 5")));
    EXPECT_EQ(doc.targetCount(), count - 1);  // the flock does not grow back
    // The followed flyer caught: the camera goes back to the landscape, and the flock flies on.
    doc.hunt().addPredator(doc.flyer(4).position() + Point3(1.0f, 0.0f, 0.0f), 0.0f);
    // The new predator starts beside index 4, the flyer the camera rides with, so this second
    // catch takes away what the camera follows.
    ASSERT_TRUE(flyUntil([&] { return doc.flyerCount() == count - 2; }, 0.001));
    EXPECT_TRUE(panelShows(QStringLiteral("Camera On: Landscape")));
    EXPECT_FALSE(camera.isFollowing());
    EXPECT_TRUE(panelShows(QStringLiteral("Number of Flyers: %1").arg(count - 2)));
}

TEST_F(PredatorsWindow, ThePanelShowsTheWindAndItsHuntReadOutsKeyThePredatorsColours) {
    EXPECT_TRUE(panelShows(QStringLiteral("Wind: calm")));
    for (const QLabel* label : window->panel().findChildren<QLabel*>()) {
        if (label->text().startsWith(QStringLiteral("Predators: ")) ||
            label->text().startsWith(QStringLiteral("Catches: "))) {
            EXPECT_TRUE(label->toolTip().contains(QStringLiteral("not attacking")))
                << label->text().toStdString();
        }
    }

    // A gust of 150 along the camera's view for 5 s: down, from the landscape camera above.
    key(Qt::Key_G, Qt::ControlModifier);
    // Looks for the exact text among all the panel's texts, so another strength or direction does
    // not count.
    const auto windShown = [&] {
        for (const QString& text : panelTexts()) {
            if (text == QStringLiteral("Wind: 150 downwards")) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(flyUntil(windShown));
    // Longer steps, so that the limit of 600 frames covers 60 s; a gust of 5 s is over after about
    // 50 of them.
    ASSERT_TRUE(flyUntil([&] { return panelShows(QStringLiteral("Wind: calm")); }, 0.1));
}

TEST_F(PredatorsWindow, WithPickedFlyerTheClickedFlyerIsTheTarget) {
    // Flyer 3 at the view's centre: the camera rides with it once its glide is over.
    window->cameraControl().setFollowedFlyer(3);
    window->cameraControl().followFlyer();
    manualTicks.advanceSeconds(1.5);  // a step too long to fly: nobody moves
    // Plain idle passes instead of flyUntil: the clock is not moved again, so flyer 3 stays in the
    // middle of the view for the click to come.
    ASSERT_TRUE(idleUntil([&] { return !window->view().camera().transitioning(); }) >= 0);
    const struct {
        TargetChoice choice;
        int target;  ///< the flyer attacked
    } cases[] = {{TargetChoice::Nearest, 7}, {TargetChoice::Picked, 3}};
    // Both cases click flyer 3 and release the predator beside flyer 7. Only the choice differs,
    // so a target of 7 or 3 shows which rule was used.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        doc.hunt().settings().target = c.choice;
        doc.hunt().settings().cruiseSeconds = 0.0f;
        window->cameraControl().viewLandscape();
        window->cameraControl().followFlyer();  // the camera's glide back is left at its end
        manualTicks.advanceSeconds(1.5);
        ASSERT_TRUE(idleUntil([&] { return !window->view().camera().transitioning(); }) >= 0);
        QTest::mouseClick(&window->view(), Qt::LeftButton, Qt::NoModifier,
                          window->view().rect().center());
        ASSERT_EQ(window->cameraControl().followedFlyer(), 3) << "the click missed flyer 3";
        // Right beside flyer 7, which the nearest choice takes.
        doc.hunt().addPredator(doc.flyer(7).position() + Point3(1.0f, 0.0f, 0.0f), 0.0f);
        // The target is negative until the predator has chosen one. Short steps let the check see
        // the first choice, before the flock has moved far.
        ASSERT_TRUE(flyUntil([&] { return hunt().predator(0).target >= 0; }, 0.001));
        EXPECT_EQ(hunt().predator(0).target, c.target);
        // Without this, predator(0) in the next case would still be the one from this case, with
        // its target already set.
        doc.hunt().removePredator();
    }
}

// ---- The Predator Settings dialog ----

/// Settings unlike the defaults, with values one decimal cannot show.
HuntSettings someSettings() {
    // The fields not set here keep their defaults. The numbers have exact binary forms, so a trip
    // through the edit's text can be compared with ==.
    HuntSettings s;
    s.predatorSpeed = 612.5f;
    s.alarmDelay = 0.125f;
    s.navigationGain = 4.75f;
    s.target = TargetChoice::Centre;
    s.pursuit = PursuitLaw::Proportional;
    s.reaction = PreyReaction::Dive;
    s.removeCaught = true;
    return s;
}

TEST(PredatorSettingsDialog, ShowsEverySettingAndOkUntouchedChangesNothing) {
    HuntSettings settings = someSettings();
    PredatorSettingsDialog dialog(settings);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Predator Settings"));
    EXPECT_EQ(dialog.edit(0)->text(), QStringLiteral("612.5"));
    EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("alarm-delay"))->text(),
              QStringLiteral("0.125"));
    // The lists must be in the order of the enumerators, because an enum's value serves as the
    // index in its box: PursuitLaw::Proportional is item 1, PreyReaction::Dive item 2.
    const struct {
        QComboBox* box;
        QStringList items;
        int shown;
    } choices[] = {
        {dialog.targetChoice(),
         {"Nearest", "Most Isolated", "Flock Centre", "Picked Flyer"},
         static_cast<int>(TargetChoice::Centre)},
        {dialog.pursuitChoice(), {"Direct Pursuit", "Proportional Navigation"}, 1},
        {dialog.reactionChoice(), {"Turn Away", "Zig-Zag", "Dive", "Move to Centre"}, 2},
    };
    for (const auto& c : choices) {
        QStringList items;
        for (int i = 0; i < c.box->count(); ++i) {
            items << c.box->itemText(i);
        }
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(c.box->currentIndex(), c.shown);
    }
    EXPECT_EQ(dialog.removeCaughtBox()->text(), QStringLiteral("Remove Caught Flyers"));
    EXPECT_TRUE(dialog.removeCaughtBox()->isChecked());
    click(dialog, QStringLiteral("OK"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // An edit that rounded would be caught here: 0.125 shown as 0.1 would come back as 0.1 even
    // though nobody typed.
    EXPECT_EQ(settings, someSettings());
}

TEST(PredatorSettingsDialog, OkStoresTheTypedValues) {
    // Besides the limits, the rows try the spellings a number may have: no leading zero, a plus
    // sign, a trailing point and an exponent, where 2.5e1 is 2.5 times 10, or 25.
    const struct {
        const char* field;
        const char* typed;
        float stored;
    } rows[] = {
        {"predator-speed", "0", 0.0f},  // each limit is a value the field takes
        {"predator-cruise-speed", "10000", 10000.0f},
        {"predator-turn-rate", "1", 1.0f},
        {"catch-radius", "22.25", 22.25f},
        {"attack-time", "0.1", 0.1f},
        {"cruise-time", ".5", 0.5f},
        {"handling-time", "+7.5", 7.5f},
        {"climb-time", "600", 600.0f},
        {"navigation-gain", "10", 10.0f},
        {"prey-detection", "12.", 12.0f},
        {"alarm-delay", "0.125", 0.125f},
        {"relaxation-time", "2.5e1", 25.0f},
        {"predator-detection", "9999.5", 9999.5f},
    };
    HuntSettings settings = someSettings();
    PredatorSettingsDialog dialog(settings);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    HuntSettings expected = someSettings();
    // One name serves twice: it finds the edit in the dialog and the member in kHuntFields.
    // `expected` is thus built up next to the typing, and a single comparison at the end also
    // catches a value stored in the wrong field.
    for (const auto& r : rows) {
        retype(child<QLineEdit>(dialog, QString::fromLatin1(r.field)),
               QString::fromLatin1(r.typed));
        for (const HuntField& f : kHuntFields) {
            if (std::string(f.name) == r.field) {
                expected.*f.member = r.stored;
            }
        }
    }
    // Each choice is moved away from what someSettings() holds, and the click turns the ticked box
    // off, so a control that OK failed to store would show as a difference.
    dialog.targetChoice()->setCurrentIndex(3);
    dialog.pursuitChoice()->setCurrentIndex(0);
    dialog.reactionChoice()->setCurrentIndex(1);
    dialog.removeCaughtBox()->click();
    expected.target = TargetChoice::Picked;
    expected.removeCaught = false;
    expected.pursuit = PursuitLaw::Direct;
    expected.reaction = PreyReaction::ZigZag;
    click(dialog, QStringLiteral("OK"));
    EXPECT_EQ(settings, expected);
}

TEST(PredatorSettingsDialog, EachEditShowsItsLimitsAndUnit) {
    HuntSettings settings;
    PredatorSettingsDialog dialog(settings);
    const struct {
        const char* field;
        const char* shown;
    } rows[] = {
        {"predator-speed", "0 to 10000 world units per second"},
        {"predator-cruise-speed", "0 to 10000 world units per second"},
        {"predator-turn-rate", "1 to 3600 degrees per second"},
        {"predator-detection", "0 to 10000 world units"},
        {"catch-radius", "0 to 1000 world units"},
        {"attack-time", "0.1 to 600 seconds"},
        {"cruise-time", "0 to 600 seconds"},
        {"handling-time", "0 to 600 seconds"},
        {"climb-time", "0 to 600 seconds"},
        {"navigation-gain", "1 to 10"},  // a ratio
        {"prey-detection", "0 to 10000 world units"},
        {"alarm-delay", "0 to 60 seconds"},
        {"relaxation-time", "0 to 600 seconds"},
    };
    // A field added to kHuntFields fails here until it has a row of its own.
    ASSERT_EQ(std::size(rows), kHuntFields.size());
    for (const auto& r : rows) {
        // The label with the limits is named after its edit, with "-limits" added.
        const auto* limits = child<QLabel>(dialog, QString::fromLatin1(r.field) + "-limits");
        ASSERT_NE(limits, nullptr);
        EXPECT_EQ(limits->text(), QString::fromLatin1(r.shown));
    }
}

/// Types `keys` into `edit` after clearing it, as a user does; what the edit holds then.
QString typeInto(QLineEdit* edit, const QString& keys) {
    edit->setFocus();
    // Selecting all and deleting clears the old value by keys. The new text also arrives key by
    // key, so the edit can refuse single characters, which setting the text directly would bypass.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, keys);
    return edit->text();
}

TEST(PredatorSettingsDialog, EditsRefuseWhatIsNoNumberAndOkWaitsForOneWithinTheLimits) {
    // Two kinds of refusal are told apart. A character that cannot belong to a number is dropped
    // while typing, so 1.2.3 becomes 1.23. A text that is unfinished or out of range, such as 2.5e
    // or 99999, stays in the edit and only disables OK.
    const struct {
        const char* field;
        const char* typed;
        const char* held;  ///< what the edit holds once the keys are typed
        bool ok;           ///< whether OK takes it
    } rows[] = {
        {"predator-speed", "abc", "", false},  // nothing taken, and an empty edit is no number
        {"predator-speed", "12,5", "125", true},
        {"predator-speed", "-40", "40", true},  // no minus where the limits have none
        {"catch-radius", "1.2.3", "1.23", true},
        {"handling-time", "7.5s", "7.5", true},
        {"predator-turn-rate", "99999", "99999", false},  // beyond 3600
        {"predator-turn-rate", "0", "0", false},          // below 1
        {"attack-time", "", "", false},
        {"relaxation-time", "2.5e", "2.5e", false},
        {"relaxation-time", "2.5e+1", "2.5e+1", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " '" + r.typed + "'");
        // Fresh settings and a fresh dialog for each row, since an accepted row changes the one
        // and closes the other.
        HuntSettings settings = someSettings();
        PredatorSettingsDialog dialog(settings);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* edit = child<QLineEdit>(dialog, QString::fromLatin1(r.field));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(typeInto(edit, QString::fromLatin1(r.typed)), QString::fromLatin1(r.held));
        QPushButton* ok = buttonOf(dialog, QStringLiteral("OK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->isEnabled(), r.ok);
        // Neither a click nor Enter stores what OK does not take; the dialog stays open.
        click(dialog, QStringLiteral("OK"));
        keyTo(dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.isVisible(), !r.ok);
        // This works both ways, so a row that OK takes must type a value different from the one in
        // someSettings(); otherwise storing it could not be seen.
        EXPECT_EQ(settings == someSettings(), !r.ok);
    }
}

TEST(PredatorSettingsDialog, OkComesBackOnceTheEditHoldsANumberWithinItsLimits) {
    HuntSettings settings = someSettings();
    PredatorSettingsDialog dialog(settings);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* ok = buttonOf(dialog, QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr);
    auto* turnRate = child<QLineEdit>(dialog, QStringLiteral("predator-turn-rate"));
    typeInto(turnRate, QStringLiteral("99999"));
    EXPECT_FALSE(ok->isEnabled());
    click(dialog, QStringLiteral("&Defaults"));  // every edit holds a number again
    EXPECT_TRUE(ok->isEnabled());
    typeInto(turnRate, QStringLiteral("3601"));
    EXPECT_FALSE(ok->isEnabled());
    // Deleting the last digit turns 3601, one above the limit, into 360. OK must follow each
    // keystroke, not only a finished entry.
    QTest::keyClick(turnRate, Qt::Key_Backspace);  // 360
    EXPECT_TRUE(ok->isEnabled());
    click(dialog, QStringLiteral("OK"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Defaults had replaced the values of someSettings() in the dialog, so everything but the turn
    // rate typed afterwards is stored at its default.
    EXPECT_EQ(settings, HuntSettings{.turnRate = 360.0f});
}

TEST(PredatorSettingsDialog, CancelEscAndDefaultsStoreNothing) {
    const struct {
        const char* how;
        bool escape;
    } ways[] = {{"&Cancel", false}, {"Esc", true}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        HuntSettings settings = someSettings();
        PredatorSettingsDialog dialog(settings);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The dialog is changed by hand and then by Defaults, so that leaving it has something to
        // throw away.
        retype(dialog.edit(0), QStringLiteral("1"));
        dialog.reactionChoice()->setCurrentIndex(0);
        click(dialog, QStringLiteral("&Defaults"));
        // 500 is the default speed, neither the 1 just typed nor the 612.5 the dialog opened with.
        // Defaults fills the edits only; the settings stay as they were until OK.
        EXPECT_EQ(dialog.edit(0)->text(), QStringLiteral("500"));
        EXPECT_EQ(settings, someSettings());
        // Esc is a key and has no button to look up, so it is sent to the dialog itself; both ways
        // must end in Rejected.
        if (w.escape) {
            keyTo(dialog, Qt::Key_Escape);
        } else {
            click(dialog, QString::fromLatin1(w.how));
        }
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(settings, someSettings());
    }
}

}  // namespace
}  // namespace volarium
