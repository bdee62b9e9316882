// The frame's dialogs driven with QTest under Xvfb: the full-screen mode choice and the About box.

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "platform/display_mode.h"
#include "ui/about_dialog.h"
#include "ui/display_mode_dialog.h"
#include "ui/program_icon.h"

namespace volarium {
namespace {

using namespace test;  // the dialog driver

/// Shows `dialog` as the active window, as `exec` would, without entering a nested loop.
void showActive(QDialog& dialog) {
    // A fixed corner keeps the dialog's place the same in every run.
    dialog.move(0, 0);
    dialog.show();
    // Keys reach a focus widget dependably only in an active window, and a bare test display may
    // have no window manager to activate it.
    QApplication::setActiveWindow(&dialog);
    // A failed assertion here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

/// Alt with a button's underlined letter: the button plays its press and clicks a moment later,
/// when it comes back up. A disabled button never goes down, so that wait ends at once.
void mnemonic(QDialog& dialog, Qt::Key letter) {
    // The key goes through the focus widget like any other, and Qt's shortcut handling finds the
    // button whose text has the letter after an ampersand.
    keyTo(dialog, letter, Qt::AltModifier);
    const auto buttons = dialog.findChildren<QPushButton*>();
    // The click comes from a timer after the press, so checking the dialog at once would see it
    // still open. The wait ends as soon as no push button is down.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::none_of(buttons.begin(), buttons.end(), [](auto* b) { return b->isDown(); });
    }));
}

// ---------------------------------------------------------------------------------------------
// Display mode dialog

/// A display driver that reports a fixed list of modes.
class FakeDisplayModes final : public DisplayModeSource {
public:
    // The list is taken by value and moved in, so the fake owns its modes and does not depend on
    // the caller's vector.
    explicit FakeDisplayModes(std::vector<DisplayMode> modes) : modes_(std::move(modes)) {}
    std::vector<DisplayMode> reportedModes() const override { return modes_; }

private:
    std::vector<DisplayMode> modes_;
};

/// Three resolutions at 16 and 32 bits, larger ones reported first.
const std::vector<DisplayMode> kThreeSizesTwoDepths = {{1024, 768, 16}, {1024, 768, 32},
                                                       {800, 600, 32},  {800, 600, 16},
                                                       {640, 480, 16},  {640, 480, 32}};

/// The frame's mode when the program starts: never one of the listed modes.
constexpr DisplayMode kInitialMode{640, 480, 16};

// The texts come back in list order, so comparing them with an expected list checks the sorting as
// well as the contents.
QStringList itemTexts(const QComboBox& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        texts << list.itemText(i);
    }
    return texts;
}

// The dialog writes an accepted choice into `frameMode`, so the tests set that member before
// opening and read it after closing. Dialogs are locals of the test bodies and are gone before the
// fixture's members are.
class DisplayModeDialogTest : public ::testing::Test {
protected:
    FakeDisplayModes driver{kThreeSizesTwoDepths};
    DisplayMode frameMode = kInitialMode;

    // The dialog is built on the current `frameMode`, which decides the entry it preselects, and
    // is already shown and active when it is returned.
    std::unique_ptr<DisplayModeDialog> open(const DisplayModeSource& source) {
        auto dialog = std::make_unique<DisplayModeDialog>(source, frameMode);
        showActive(*dialog);
        return dialog;
    }
    std::unique_ptr<DisplayModeDialog> open() { return open(driver); }

    static QComboBox& list(const DisplayModeDialog& d) { return *child<QComboBox>(d, "modeList"); }
    // Buttons are found by object name because their texts carry the ampersands of the mnemonics.
    static QPushButton& button(const DisplayModeDialog& d, const char* name) {
        return *child<QPushButton>(d, name);
    }
    /// Chooses list entry `index` with the arrow keys, as a user would.
    static void select(DisplayModeDialog& d, int index) {
        // Home comes first so that the result does not depend on the preselected entry: index 2 is
        // always Home, Down, Down.
        keyTo(d, Qt::Key_Home);
        for (int i = 0; i < index; ++i) {
            keyTo(d, Qt::Key_Down);
        }
        // This confirms that the keys really reached the list before a test relies on the choice.
        ASSERT_EQ(list(d).currentIndex(), index);
    }
};

// Six reported modes become three entries: the 16-bit ones are dropped and the order, reported
// from 1024 down to 640, is turned round.
TEST_F(DisplayModeDialogTest, ListsEachThirtyTwoBitResolutionOnceSmallestFirst) {
    const auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Full Screen Display Mode Selection"));
    EXPECT_NE(dialog->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>()->text(),
              QStringLiteral("Please Select The Display Mode:"));
    EXPECT_EQ(itemTexts(list(*dialog)), (QStringList{"640 x 480", "800 x 600", "1024 x 768"}));
    EXPECT_FALSE(list(*dialog).isEditable());
    EXPECT_EQ(list(*dialog).currentIndex(), 0);  // the initial 16-bit mode is never listed
    EXPECT_EQ(dialog->focusWidget(), &list(*dialog));
    EXPECT_TRUE(button(*dialog, "activate").isDefault());
    // The ampersand marks the letter that works with Alt: A to activate, D to set the default and
    // C to cancel.
    EXPECT_EQ(button(*dialog, "activate").text(), QStringLiteral("&Activate"));
    EXPECT_EQ(button(*dialog, "setDefault").text(), QStringLiteral("Set &Default"));
    EXPECT_EQ(button(*dialog, "cancel").text(), QStringLiteral("&Cancel"));
}

// The list holds 640 x 480 at index 0, 800 x 600 at 1 and 1024 x 768 at 2. A frame mode that
// matches no entry in all three values falls back to index 0.
TEST_F(DisplayModeDialogTest, PreselectsTheFramesModeByWidthHeightAndDepth) {
    const struct {
        DisplayMode frame;
        int selected;
    } cases[] = {
        {{800, 600, 32}, 1},
        {{1024, 768, 32}, 2},
        {{1024, 768, 16}, 0},  // same size, other depth: not listed
        {{1280, 1024, 32}, 0},
    };
    for (const auto& c : cases) {
        // The mode must be set before the dialog opens, because the preselection is made from it
        // at that point.
        frameMode = c.frame;
        const auto dialog = open();
        EXPECT_EQ(list(*dialog).currentIndex(), c.selected) << modeText(c.frame);
    }
}

// Setting the default closes the dialog and stores the mode without asking for full screen, which
// is why `activated` stays false. The second opening shows that the stored value is enough to find
// the entry again.
TEST_F(DisplayModeDialogTest, SetDefaultStoresTheChoiceAndTheNextOpeningFindsItAgain) {
    auto dialog = open();
    select(*dialog, 2);
    QTest::mouseClick(&button(*dialog, "setDefault"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->activated());
    EXPECT_EQ(frameMode, (DisplayMode{1024, 768, 32}));

    // The new dialog is built before the assignment destroys the old one, which is closed but
    // still exists until then.
    dialog = open();
    EXPECT_EQ(list(*dialog).currentIndex(), 2);
    EXPECT_EQ(list(*dialog).currentText(), QStringLiteral("1024 x 768"));
}

// Each way of activating must end in the same three results: dialog closed, full screen asked for,
// mode stored.
TEST_F(DisplayModeDialogTest, ActivateStoresTheChoiceAndAsksForFullScreen) {
    const struct {
        const char* how;
        std::function<void(DisplayModeDialog&)> activate;
    } ways[] = {
        {"button",
         [](DisplayModeDialog& d) { QTest::mouseClick(&button(d, "activate"), Qt::LeftButton); }},
        {"Enter", [](DisplayModeDialog& d) { keyTo(d, Qt::Key_Return); }},
        {"Alt+A", [](DisplayModeDialog& d) { mnemonic(d, Qt::Key_A); }},
    };
    for (const auto& way : ways) {
        // The round before stored 800 x 600, so without this reset a way that stores nothing would
        // still pass.
        frameMode = kInitialMode;
        const auto dialog = open();
        select(*dialog, 1);
        way.activate(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << way.how;
        EXPECT_TRUE(dialog->activated()) << way.how;
        EXPECT_EQ(frameMode, (DisplayMode{800, 600, 32})) << way.how;
    }
}

// Four ways of cancelling are tried from two stored modes, one that is not in the list and one
// that is.
TEST_F(DisplayModeDialogTest, CancelEscAndTheCloseBoxChangeNothing) {
    const struct {
        const char* how;
        std::function<void(DisplayModeDialog&)> cancel;
    } ways[] = {
        {"button",
         [](DisplayModeDialog& d) { QTest::mouseClick(&button(d, "cancel"), Qt::LeftButton); }},
        {"Esc", [](DisplayModeDialog& d) { keyTo(d, Qt::Key_Escape); }},
        {"Alt+C", [](DisplayModeDialog& d) { mnemonic(d, Qt::Key_C); }},
        {"close box", [](DisplayModeDialog& d) { d.close(); }},
    };
    for (const DisplayMode stored : {kInitialMode, DisplayMode{800, 600, 32}}) {
        for (const auto& way : ways) {
            frameMode = stored;
            const auto dialog = open();
            // Entry 2 is 1024 x 768, which differs from both stored modes, so a choice stored by
            // mistake would show.
            select(*dialog, 2);
            way.cancel(*dialog);
            EXPECT_FALSE(dialog->isVisible()) << way.how;
            EXPECT_FALSE(dialog->activated()) << way.how;
            // The result code is checked as well, since a caller running the dialog with `exec`
            // would get that value.
            EXPECT_EQ(dialog->result(), QDialog::Rejected) << way.how;
            // For the unlisted 16-bit mode this also proves that the entry preselected in its
            // place is not written back.
            EXPECT_EQ(frameMode, stored) << way.how << " from " << modeText(stored);
        }
    }
}

// The limit is applied in reported order and the sorting comes after it, so the hundred modes kept
// are the first reported, not the smallest.
TEST_F(DisplayModeDialogTest, ListsOnlyTheFirstHundredThirtyTwoBitModesSorted) {
    std::vector<DisplayMode> reported;
    for (std::uint32_t i = 0; i < 150; ++i) {
        // Widths run from 3000 at i = 0 through 2010 at i = 99 to 1510 at i = 149.
        reported.push_back({3000 - 10 * i, 1000, 32});  // larger first
        // A 16-bit mode after each 32-bit one shows that filtered modes do not use up the limit:
        // the hundredth usable mode is the 199th reported.
        reported.push_back({320, 200, 16});
    }
    const FakeDisplayModes bigDriver(reported);
    frameMode = {1500, 1000, 32};  // the 151st reported: beyond the limit
    const auto dialog = open(bigDriver);

    QStringList expected;
    // From 2010 to 3000 in steps of 10 gives 100 entries; had the sorting come first, the list
    // would start at 1510.
    for (std::uint32_t width = 2010; width <= 3000; width += 10) {
        expected << QStringLiteral("%1 x 1000").arg(width);
    }
    EXPECT_EQ(itemTexts(list(*dialog)), expected);
    // The frame's width of 1500 is not in the list, so the first entry, 2010 x 1000, is selected.
    EXPECT_EQ(list(*dialog).currentIndex(), 0);

    // The last entry can be chosen and is stored exactly.
    select(*dialog, 99);
    QTest::mouseClick(&button(*dialog, "setDefault"), Qt::LeftButton);
    EXPECT_EQ(frameMode, (DisplayMode{3000, 1000, 32}));
}

TEST_F(DisplayModeDialogTest, WithNoModeToListOnlyCancelWorksAndTheModeIsKept) {
    // An empty report and one that the depth filter empties must leave the dialog in the same
    // state.
    const struct {
        const char* driver;
        std::vector<DisplayMode> reported;
    } drivers[] = {
        {"reports nothing", {}},
        {"16-bit modes only", {{640, 480, 16}, {1024, 768, 16}}},
    };
    for (const auto& d : drivers) {
        const FakeDisplayModes emptyDriver(d.reported);
        frameMode = {800, 600, 32};  // chosen earlier, on another display
        const auto dialog = open(emptyDriver);
        EXPECT_EQ(list(*dialog).count(), 0) << d.driver;
        EXPECT_TRUE(child<QLabel>(*dialog, "noModes")->isVisible()) << d.driver;
        EXPECT_FALSE(button(*dialog, "activate").isEnabled()) << d.driver;
        EXPECT_FALSE(button(*dialog, "setDefault").isEnabled()) << d.driver;
        // The default button moves from Activate to Cancel, which is what gives Enter its meaning
        // further down.
        EXPECT_TRUE(button(*dialog, "cancel").isDefault()) << d.driver;

        // Both buttons are disabled, so neither mnemonic may close the dialog or store a mode.
        mnemonic(*dialog, Qt::Key_A);
        mnemonic(*dialog, Qt::Key_D);
        EXPECT_TRUE(dialog->isVisible()) << d.driver;

        keyTo(*dialog, Qt::Key_Return);  // Enter means Cancel here
        EXPECT_FALSE(dialog->isVisible()) << d.driver;
        EXPECT_FALSE(dialog->activated()) << d.driver;
        // The earlier choice survives, so it can be found again on a display that does report it.
        EXPECT_EQ(frameMode, (DisplayMode{800, 600, 32})) << d.driver;
    }
}

// ---------------------------------------------------------------------------------------------
// About dialog

class AboutDialogTest : public ::testing::Test {
protected:
    // Addresses the dialog asks to open are recorded here instead of going to a browser. The list
    // is declared before the dialog and so is destroyed after it, which keeps it valid for the
    // dialog's callback.
    std::vector<QUrl> opened;
    std::unique_ptr<AboutDialog> dialog;

    // `linkRest` is how long the link ignores the pointer after opening the page. Tests pass zero
    // to click again soon, or a minute to keep the link resting throughout.
    void open(std::chrono::milliseconds linkRest = std::chrono::seconds(2)) {
        // The real pointer stays far from the dialog, so only the events sent here reach it.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCursor::setPos(screen.bottomRight());
        dialog = std::make_unique<AboutDialog>(
            nullptr, [this](const QUrl& url) { opened.push_back(url); }, linkRest);
        showActive(*dialog);
        // Every test starts from a known state, with the pointer off the link.
        move(offLink());
    }

    QLabel& link() const { return *child<QLabel>(*dialog, "link"); }
    /// The link's rectangle in the dialog's coordinates.
    QRect linkArea() const {
        // The label has coordinates of its own, so its corner is mapped into the dialog's, which
        // the mouse helpers and `isOnLink` use.
        return QRect(link().mapTo(dialog.get(), QPoint(0, 0)), link().size());
    }
    QPoint onLink() const { return linkArea().center(); }
    /// A point on the dialog itself, clear of the link and every other control.
    QPoint offLink() const { return QPoint(linkArea().left() - 6, linkArea().center().y()); }

    // Mouse events go to the dialog's window, which hands them to the widget under the pointer,
    // as the window system's would.
    QWindow* window() const { return dialog->windowHandle(); }
    void move(QPoint at) { QTest::mouseMove(window(), at); }
    void press(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(window(), b, Qt::NoModifier, at);
    }
    void release(QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(window(), b, Qt::NoModifier, at);
    }
    // Inside the fixture this member hides the dialog driver's `click`, which takes a button text
    // instead of a point.
    void click(QPoint at) {
        press(at);
        release(at);
    }

    // State, colour and cursor must agree, so a change that updates only one of them fails.
    bool looksHovered() const {
        return dialog->hovered() && dialog->linkColour() == QColor(255, 0, 0) &&
               dialog->cursor().shape() == Qt::PointingHandCursor;
    }
    // This is not the opposite of `looksHovered`: just after a click the link is blue under a hand
    // cursor, and both return false.
    bool looksPlain() const {
        return !dialog->hovered() && dialog->linkColour() == QColor(0, 0, 255) &&
               dialog->cursor().shape() == Qt::ArrowCursor;
    }
};

TEST_F(AboutDialogTest, ShowsIconVersionCreditAndTheHomePageWithoutItsScheme) {
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("About Volarium..."));
    QStringList texts;
    // The texts of all labels are gathered, so the version and the credit are found wherever they
    // stand in the layout.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("v0.92  8th Feb 2004")));
    EXPECT_TRUE(texts.contains(QStringLiteral("by the Volarium developers")));

    const QUrl home = AboutDialog::homePage();
    ASSERT_TRUE(home.isValid());
    // The address must have a scheme to begin with, or the checks that it is not shown would prove
    // nothing.
    EXPECT_FALSE(home.scheme().isEmpty());
    EXPECT_EQ(link().text(), AboutDialog::withoutScheme(home));
    EXPECT_FALSE(link().text().contains(QStringLiteral("://")));
    EXPECT_TRUE(link().text().startsWith(home.host()));
    EXPECT_TRUE(looksPlain());

    const QLabel& icon = *child<QLabel>(*dialog, "icon");
    EXPECT_FALSE(icon.pixmap().isNull());
    EXPECT_EQ(icon.frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(child<QPushButton>(*dialog, "ok")->isDefault());
}

// Only the scheme and its separator go; port, path, query and a closing slash stay as they were.
TEST(AboutDialogAddress, ShownWithoutItsScheme) {
    const struct {
        const char* address;
        const char* shown;
    } cases[] = {
        {"https://volarium.org", "volarium.org"},
        {"http://example.org/flocks/", "example.org/flocks/"},
        {"https://example.org:8080/a?b=c", "example.org:8080/a?b=c"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AboutDialog::withoutScheme(QUrl(QString::fromLatin1(c.address))),
                  QString::fromLatin1(c.shown));
    }
}

TEST_F(AboutDialogTest, TheLinkTurnsRedWithAHandWhileThePointerIsOverIt) {
    open();
    move(onLink());
    EXPECT_TRUE(looksHovered());
    // A second move within the link must keep the hover, not toggle it.
    move(onLink() + QPoint(1, 0));
    EXPECT_TRUE(looksHovered());
    move(offLink());
    EXPECT_TRUE(looksPlain());

    // Off the link straight onto another control, which takes the move itself.
    for (const char* control : {"ok", "icon"}) {
        // The pointer goes back onto the link for each control, so that there is a hover to lose
        // each time.
        move(onLink());
        const QWidget& w = *child<QWidget>(*dialog, control);
        // The centre of the control is mapped into the dialog's coordinates, since the move is
        // sent to the dialog's window.
        move(w.mapTo(dialog.get(), w.rect().center()));
        EXPECT_TRUE(looksPlain()) << control;
    }

    // Straight out of the window: no move over the dialog is left to see.
    move(onLink());
    // The leave event is made by hand because the mouse helper only sends moves inside the window.
    // `sendEvent` delivers it before returning, so a local object will do.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(dialog.get(), &leave);
    EXPECT_TRUE(looksPlain());
}

TEST_F(AboutDialogTest, EveryEdgeOfTheLinkCountsAsOnIt) {
    // No rest, because every case on the link opens the page and the next one must be able to do
    // so again.
    open(std::chrono::milliseconds(0));
    // Right and bottom edges are the lines just past the last column and row, as a rectangle
    // given by left, top, right and bottom has them.
    const QRect a = linkArea();
    // `QRect::right()` gives the last column, one less than x plus width, so the edges are
    // computed here. For a link at x = 10 that is 50 wide, `right()` is 59 while the edge is 60,
    // and column 60 still counts as on the link.
    const int left = a.x(), top = a.y(), right = a.x() + a.width(), bottom = a.y() + a.height();
    const int midX = a.center().x(), midY = a.center().y();
    const struct {
        const char* where;
        QPoint at;
        bool on;
    } cases[] = {
        {"left edge", {left, midY}, true},
        {"just inside left", {left + 1, midY}, true},
        {"just outside left", {left - 1, midY}, false},
        {"last column", {right - 1, midY}, true},
        {"right edge", {right, midY}, true},
        {"just outside right", {right + 1, midY}, false},
        {"top edge", {midX, top}, true},
        {"just inside top", {midX, top + 1}, true},
        {"just outside top", {midX, top - 1}, false},
        {"last row", {midX, bottom - 1}, true},
        {"bottom edge", {midX, bottom}, true},
        {"just outside bottom", {midX, bottom + 1}, false},
        {"top-left corner", {left, top}, true},
        {"bottom-right corner", {right, bottom}, true},
        {"diagonally past bottom-right", {right + 1, bottom + 1}, false},
        {"diagonally before top-left", {left - 1, top - 1}, false},
    };
    for (const auto& c : cases) {
        // The hit test is asked directly first, then the same point is tried with real mouse
        // moves, so a fault in either shows by itself.
        EXPECT_EQ(dialog->isOnLink(c.at), c.on) << c.where;
        // Going off the link first clears the hover left by the case before.
        move(offLink());
        move(c.at);
        EXPECT_EQ(dialog->hovered(), c.on) << c.where;

        // A click there opens the page exactly when the point is on the link.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog->linkResting(); }));
        // Emptying the record makes the count below that of this case's click alone.
        opened.clear();
        click(c.at);
        EXPECT_EQ(opened.size(), c.on ? 1u : 0u) << c.where;
    }
}

TEST_F(AboutDialogTest, AClickOpensTheHomePageOnceAndLeavesTheLinkBlueUntilThePointerMoves) {
    open(std::chrono::milliseconds(0));
    move(onLink());
    ASSERT_TRUE(looksHovered());
    click(onLink());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], AboutDialog::homePage());
    // `looksPlain` cannot be used here, because the cursor is still the hand while state and
    // colour are already plain.
    EXPECT_FALSE(dialog->hovered());
    EXPECT_EQ(dialog->linkColour(), QColor(0, 0, 255));
    EXPECT_EQ(dialog->cursor().shape(), Qt::PointingHandCursor);  // still over the link

    // The end of the rest must not turn the link red by itself; that takes a move, even one of a
    // single pixel.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog->linkResting(); }));
    QApplication::processEvents();
    EXPECT_EQ(dialog->linkColour(), QColor(0, 0, 255));
    move(onLink() + QPoint(1, 0));
    EXPECT_TRUE(looksHovered());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(AboutDialogTest, ADoubleClickOpensThePageOnceEvenWithoutARest) {
    open(std::chrono::milliseconds(0));
    move(onLink());
    // As the window system delivers a double-click, each event in a pass of the event loop of
    // its own, so that a rest of no length is over before the next one comes.
    const QPoint at = onLink();
    const QPoint global = dialog->mapToGlobal(at);
    // The second press arrives twice, as a press and as a double-click event, and is followed by a
    // second release. That release must not open the page again.
    for (const QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
          QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // The buttons held at a release no longer include the one being released, so the event
        // carries none.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // Local and global positions must describe the same point, as they would in an event from
        // the window system.
        QMouseEvent event(type, QPointF(at), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &event);
        // Waiting out the rest after each event makes sure that it is not the rest that stops a
        // second opening.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !dialog->linkResting(); }));
    }
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(dialog->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AboutDialogTest, WhileRestingAfterOpeningTheLinkStaysBlueAndOpensNothing) {
    // A minute is far longer than the test takes, so the rest cannot end in the middle of it.
    open(std::chrono::seconds(60));
    click(onLink());
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(dialog->linkResting());
    move(onLink() + QPoint(1, 0));
    EXPECT_FALSE(dialog->hovered());
    EXPECT_EQ(dialog->linkColour(), QColor(0, 0, 255));
    EXPECT_EQ(dialog->cursor().shape(), Qt::PointingHandCursor);
    // The second click falls within the rest and is ignored, so the count stays at one.
    click(onLink());
    EXPECT_EQ(opened.size(), 1u);
    // The dialog answers meanwhile.
    QTest::mouseClick(child<QPushButton>(*dialog, "ok"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

// Where the button goes down and where it comes up decide the outcome, not the path between:
// leaving the link and coming back before the release still opens the page.
TEST_F(AboutDialogTest, OnlyALeftPressAndReleaseBothOnTheLinkOpenIt) {
    enum Where { On, Off };
    const struct {
        const char* how;
        Qt::MouseButton button;
        Where pressAt, releaseAt;
        bool wanderOffBetween;
        std::size_t opens;
    } cases[] = {
        {"left click", Qt::LeftButton, On, On, false, 1},
        {"press on, release off", Qt::LeftButton, On, Off, false, 0},
        {"press off, release on", Qt::LeftButton, Off, On, false, 0},
        {"press on, off and back, release on", Qt::LeftButton, On, On, true, 1},
        {"right click", Qt::RightButton, On, On, false, 0},
        {"middle click", Qt::MiddleButton, On, On, false, 0},
    };
    for (const auto& c : cases) {
        // The record belongs to the fixture and outlives each dialog, so it is emptied for every
        // case.
        opened.clear();
        // A new dialog for each case keeps a press or a rest from one case out of the next.
        open(std::chrono::milliseconds(0));
        const auto at = [this](Where w) { return w == On ? onLink() : offLink(); };
        move(at(c.pressAt));
        press(at(c.pressAt), c.button);
        // The button is still down during this detour; the move below then brings the pointer back
        // onto the link.
        if (c.wanderOffBetween) {
            move(offLink());
        }
        move(at(c.releaseAt));
        release(at(c.releaseAt), c.button);
        EXPECT_EQ(opened.size(), c.opens) << c.how;
        // The hand depends only on where the pointer is, whichever button was used and whether or
        // not the page opened.
        if (c.releaseAt == On) {
            EXPECT_EQ(dialog->cursor().shape(), Qt::PointingHandCursor) << c.how;
        }
    }
}

TEST_F(AboutDialogTest, OkEnterEscAndTheCloseBoxCloseIt) {
    const struct {
        const char* how;
        std::function<void(AboutDialog&)> close;
    } ways[] = {
        {"OK",
         [](AboutDialog& d) { QTest::mouseClick(child<QPushButton>(d, "ok"), Qt::LeftButton); }},
        {"Enter", [](AboutDialog& d) { keyTo(d, Qt::Key_Return); }},
        {"Esc", [](AboutDialog& d) { keyTo(d, Qt::Key_Escape); }},
        {"close box", [](AboutDialog& d) { d.close(); }},
    };
    for (const auto& way : ways) {
        open();
        way.close(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << way.how;
        // The record is not emptied between rounds, so an address opened by one way of closing
        // would fail the later ones too.
        EXPECT_TRUE(opened.empty()) << way.how;
    }
}

TEST(AboutProgramIcon, WhiteBirdsOnSkyBlueAtEverySize) {
    const QIcon icon = programIcon();
    for (const int size : kProgramIconSizes) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage image = programIconImage(size);
        // A wrong size ends the test here, before the loops read pixels outside the image.
        ASSERT_EQ(image.size(), QSize(size, size));
        int white = 0, sky = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Each comparison adds 0 or 1. No pixel counts twice: white needs red above 240,
                // and sky needs blue more than 60 above red, which would pass 255.
                white += c.red() > 240 && c.green() > 240 && c.blue() > 240;
                sky += c.alpha() == 255 && c.blue() > c.red() + 60 && c.blue() > 180;
            }
        }
        // The bounds grow with the area and use integer division: at size 32, more than 51 of the
        // 1024 pixels must be white and more than 768 sky.
        EXPECT_GT(white, size * size / 20) << size;             // the birds are there and visible
        EXPECT_GT(sky, size * size * 3 / 4) << size;            // mostly sky
        // The corner need not be fully transparent, which leaves room for a smoothed edge.
        EXPECT_LT(image.pixelColor(0, 0).alpha(), 64) << size;  // rounded corners
    }
}

}  // namespace
}  // namespace volarium
