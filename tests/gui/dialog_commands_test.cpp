// The commands that open dialogs, run end to end in the real window: configurations through the
// file dialog, flight attributes, the background and flyer colours, the full-screen mode and
// About, each either with the render thread drawing behind it or with the simulation paused.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/flock_capture.h"
#include "dialog_driver.h"
#include "main_win_fixture.h"
#include "sim/flyer.h"
#include "sim/flyer_attributes.h"
#include "sim/simulation.h"
#include "ui/attributes_dialog.h"
#include "ui/colour_dialog.h"
#include "ui/display_mode_dialog.h"
#include "ui/predator_settings_dialog.h"
#include "ui/view_gl.h"

namespace volarium {
namespace {

using namespace test;  // the dialog driver

using namespace std::chrono_literals;

// ---------------------------------------------------------------------------------------------
// Answering the modal dialogs a command opens

/// What was seen of one modal dialog.
struct SeenDialog {
    QString title;
    QString text;  ///< a message box's text; empty for other dialogs
};

/// Answers the modal dialogs a command opens, in the order they appear: each new one gets the
/// next action, which must end it. A dialog beyond the last action is noted and closed, and
/// after the deadline whatever is open is closed, so that a broken command fails the test
/// instead of hanging it. Lives for the command it answers.
class ModalScript {
public:
    using Action = std::function<void(QWidget* dialog)>;

    // Build the script before triggering the command: a modal dialog holds the caller until it
    // ends, and only this timer, running in the dialog's own event loop, can answer it. With no
    // actions, any dialog counts as unexpected.
    explicit ModalScript(std::vector<Action> actions = {}, std::chrono::milliseconds deadline = 20s)
        : actions_(std::move(actions)), deadline_(deadline) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
        poll_.start(5);
        clock_.start();
    }
    ~ModalScript() { poll_.stop(); }
    // The timer's handler holds this object's address, so a copy would not be the one being
    // polled.
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    const std::vector<SeenDialog>& seen() const { return seen_; }
    std::vector<QString> titles() const {
        std::vector<QString> t;
        for (const SeenDialog& s : seen_) {
            t.push_back(s.title);
        }
        return t;
    }
    /// Every action ran, no dialog came beyond them and none outlived the deadline.
    bool ranAsWritten() const {
        // With two actions, one dialog leaves next_ at 1 and fails the first test; three dialogs
        // leave next_ at 2 but seen_ at 3 and fail the second.
        return next_ == actions_.size() && seen_.size() == actions_.size() && !timedOut_;
    }
    bool timedOut() const { return timedOut_; }

private:
    void poll() {
        QWidget* dialog = QApplication::activeModalWidget();
        // The time runs from construction and covers all the dialogs together. It is not looked at
        // while an action runs, because the timer is stopped then, so waits inside an action need
        // limits of their own.
        if (clock_.elapsed() > deadline_.count()) {
            // Set even when no dialog is open, so a script that is still polling after its
            // deadline no longer counts as run as written.
            timedOut_ = true;
            if (dialog != nullptr) {
                dialog->close();
            }
            return;
        }
        // A dialog already answered may still be the active one for some ticks while it closes.
        // Without this test it would use up the next action as well.
        if (dialog == nullptr || dialog == current_) {
            return;
        }
        current_ = dialog;
        const auto* box = qobject_cast<QMessageBox*>(dialog);
        // Title and text are copied before the action runs, since the action ends the dialog and
        // the tests read them after it has gone.
        seen_.push_back({dialog->windowTitle(), box != nullptr ? box->text() : QString()});
        if (next_ >= actions_.size()) {
            dialog->close();  // not expected: out of the way
            return;
        }
        poll_.stop();  // an action may wait in a loop of its own
        // The index moves on before the action starts. A failed ASSERT inside an action leaves
        // only that action; the dialog then stays open until the deadline closes it and marks the
        // script as timed out.
        actions_[next_++](dialog);
        poll_.start();
    }

    std::vector<Action> actions_;
    std::chrono::milliseconds deadline_;
    // Index of the next action to run, which is also the number of actions started so far.
    std::size_t next_ = 0;
    // Becomes null when the dialog is destroyed, so a later dialog that happens to get the same
    // address is still taken as new.
    QPointer<QWidget> current_;
    std::vector<SeenDialog> seen_;
    bool timedOut_ = false;
    // Declared after the members its handler uses, so it is destroyed before them.
    QTimer poll_;
    QElapsedTimer clock_;
};

/// Clicks a message box's OK button.
void acknowledge(QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    // The class name in the message tells which dialog came instead of the message box.
    ASSERT_NE(box, nullptr) << w->metaObject()->className();
    ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
}

// A function of its own because the ASSERT macros need a void function. A failure returns from
// here only, and the calling action carries on.
void waitExposed(QWidget* dialog) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
}

/// Types `name` into the file dialog's name field and presses Enter.
ModalScript::Action chooseFile(const QString& folder, const QString& name) {
    // Folder and name are captured by value: the action runs later, from the script's timer, when
    // the arguments of this call are gone.
    return [folder, name](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
        waitExposed(dialog);
        // Set before the name is entered, so that a bare name such as "flock" is taken relative to
        // this folder. A full path in `name` does not depend on it.
        dialog->setDirectory(folder);
        auto* field = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->setText(name);
        // Return accepts the dialog, which is how this action keeps the script's rule that an
        // action must end its dialog.
        QTest::keyClick(field, Qt::Key_Return);
    };
}

// ---------------------------------------------------------------------------------------------
// The window

class DialogCommandsTest : public test::MainWinTest {
protected:
    // Made anew for every test and removed with the fixture, which lets the tests compare its
    // whole contents with an exact list.
    QTemporaryDir folder;

    void SetUp() override {
        // Qt's own file dialog, the one a test can drive, on any desktop.
        nativeDialogsWereOff_ = QApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        // A fatal failure in SetUp skips the test body but not TearDown, so the attribute is
        // restored in that case too.
        ASSERT_TRUE(folder.isValid());
        MainWinTest::SetUp();
    }
    void TearDown() override {
        MainWinTest::TearDown();
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, nativeDialogsWereOff_);
    }

    QString path(const QString& name) const { return folder.filePath(name); }
    QStringList filesInFolder() const {
        // Hidden entries are included so that a temporary file left behind by a save would show.
        // Sorting by name gives the fixed order the expected lists rely on.
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    /// A key to the window. Without a window manager nobody hands the window the focus back
    /// when a dialog closes; the user would have it back.
    void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        if (QApplication::activeWindow() != window.get()) {
            QApplication::setActiveWindow(window.get());
        }
        key(k, m);
    }

    /// Triggers the menu item with this text, as a click on it does.
    void trigger(const QString& text) {
        // Compares the complete text, with any shortcut after a tab, unlike menuItem(). For a
        // command that opens a dialog, trigger() returns only when the dialog has ended, so the
        // ModalScript must already exist.
        for (QAction* a : window->QMainWindow::menuBar()->findChildren<QAction*>()) {
            if (a->text() == text) {
                a->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }

    QAction* menuItem(const QString& text) const {
        for (QMenu* menu : window->QMainWindow::menuBar()->findChildren<QMenu*>()) {
            for (QAction* a : menu->actions()) {
                // Only the part before the tab is compared, so an item reading "&Yellow", a tab
                // and a shortcut would match "&Yellow". The ampersand is part of the text and must
                // be given.
                if (a->text().section(QLatin1Char('\t'), 0, 0) == text) {
                    return a;
                }
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }
    /// Opens every menu, as far as check marks go.
    void openMenus() {
        for (QMenu* menu : window->QMainWindow::menuBar()->findChildren<QMenu*>()) {
            // Runs whatever is connected to the signal without showing a menu. Call this before
            // reading isChecked(), or the marks may be those of an earlier state.
            emit menu->aboutToShow();
        }
    }

    bool renderThreadDone() const { return window->renderFlags().renderThreadDone.load(); }
    /// Once the dialog has gone, nothing keeps the render thread going: the idle passes end it.
    void expectRenderThreadEnds() {
        // The flag must already be down when the command returns; the thread itself may need some
        // idle passes more. Zero passes is a good result too, for a thread that has ended by then.
        EXPECT_FALSE(window->renderFlags().keepRendering);
        EXPECT_GE(idleUntil([&] { return renderThreadDone(); }), 0);
    }
    /// The render thread draws while the dialog is open: frames come and the flock flies.
    void expectFramesBehind() {
        EXPECT_FALSE(renderThreadDone());
        EXPECT_FALSE(doc.clock().stopped());
        // More than frames + 2 means at least three new frames: from a count of 10, the wait ends
        // at 13. Waiting also handles events, so the dialog stays alive meanwhile.
        const long long frames = window->renderThreadFrames();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return window->renderThreadFrames() > frames + 2; }, 10000));
    }

    // The flock in the whole-number form a configuration file holds, so it can be compared
    // directly with records read back. For an exact check that nothing moved, use flightStates().
    std::vector<FlyerRecord> flockNow() const { return captureFlock(doc).records; }

    /// Every flyer's position and motion, exactly. (While the simulation is stopped these hold
    /// still; the rules still write requests.)
    struct FlightState {
        Point3 position;
        Flyer::Motion motion;
        bool operator==(const FlightState&) const = default;
    };
    std::vector<FlightState> flightStates() const {
        std::vector<FlightState> states;
        for (int i = 0; i < doc.flyerCount(); ++i) {
            states.push_back({doc.flyer(i).position(), doc.flyer(i).motion()});
        }
        return states;
    }

    // Checks a flyer against a record exactly, requests included. Call it straight after the load,
    // before idle passes let the flock fly on. The small whole numbers used here convert to float
    // without rounding.
    void expectFlyerHolds(int index, const FlyerRecord& r) {
        SCOPED_TRACE("flyer " + std::to_string(index));
        const Flyer& f = doc.flyer(index);
        const auto fl = [](std::int32_t v) { return static_cast<float>(v); };
        EXPECT_EQ(f.position(), Point3(fl(r.x), fl(r.y), fl(r.z)));
        EXPECT_EQ(f.motion(), (Flyer::Motion{fl(r.speed), fl(r.hHeading), fl(r.vHeading)}));
        EXPECT_EQ(f.requested(),
                  (Flyer::Motion{fl(r.reqSpeed), fl(r.reqHHeading), fl(r.reqVHeading)}));
    }

private:
    bool nativeDialogsWereOff_ = false;
};

/// A flock's worth of records, each field telling flyer and field apart.
std::vector<FlyerRecord> distinctRecords(int count) {
    std::vector<FlyerRecord> records;
    for (int i = 0; i < count; ++i) {
        // Flyer 0 gets x = 1000, y = -250, z = -700 and speed 160; flyer 29, the last one used
        // here, gets 1029, -221, -729 and 189. Neighbours differ by one in every field, so a
        // record given to the wrong flyer shows.
        records.push_back({.x = 1000 + i,
                           .y = -250 + i,
                           .z = -(700 + i),
                           .hHeading = -170 + i,
                           .vHeading = i - 30,
                           .reqHHeading = 120 - i,
                           .reqVHeading = 25 - i,
                           .speed = 160 + i,
                           .reqSpeed = 290 - i});
    }
    return records;
}

// ---- Configurations ----

TEST_F(DialogCommandsTest, SaveThenLoadPutsTheFlockBackAsItWasAtTheSave) {
    // The file holds the flock at the moment of the command, though it flies while the
    // dialog is open.
    const std::vector<FlyerRecord> atCommand = flockNow();
    {
        // The inner block ends the script's life with its command, so its deadline does not run on
        // into the waits that follow.
        ModalScript script({[&](QWidget* w) {
            expectFramesBehind();
            // Waits until the flock has left the snapshot. Only then can the file tell a capture
            // made at the command from one made when the dialog closed.
            EXPECT_TRUE(QTest::qWaitFor([&] { return flockNow() != atCommand; }, 10000));
            // Makes the file-choosing action and runs it at once on this dialog. It comes last
            // because it ends the dialog.
            chooseFile(folder.path(), QStringLiteral("flock"))(w);
        }});
        trigger(QStringLiteral("Save Configuration..."));
        EXPECT_TRUE(script.ranAsWritten());
    }
    // The typed name had no extension, so the save must have added it, and must have left nothing
    // else in the folder.
    EXPECT_EQ(filesInFolder(), QStringList{"flock.ini"});
    const LoadResult saved = readConfiguration(path("flock.ini").toStdString());
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.configuration.records, atCommand);
    expectRenderThreadEnds();

    // Without a difference here, a load that did nothing would pass the checks below.
    ASSERT_NE(flockNow(), atCommand);  // it has flown on since
    {
        ModalScript script({chooseFile(folder.path(), QStringLiteral("flock.ini"))});
        trigger(QStringLiteral("Load Configuration..."));
        EXPECT_TRUE(script.ranAsWritten());
    }
    // Guards the loop, which indexes both the flock and the snapshot up to 19.
    ASSERT_EQ(doc.flyerCount(), 20);
    for (int i = 0; i < 20; ++i) {
        expectFlyerHolds(i, atCommand[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(doc.targetCount(), 20);
    expectRenderThreadEnds();
}

TEST_F(DialogCommandsTest, LoadingSetsTheFirstFlyersAndTheTargetFromTheRecordCount) {
    const struct {
        const char* name;
        int records;
        int targetBefore;  ///< with 20 flyers
        int targetAfter;
        // Flyers that take a record: the smaller of the record count and the 20 flyers. The target
        // becomes the smaller of the record count and the old target, so 30 records with a target
        // of 25 give 20 applied and a target of 25.
        int applied;
    } cases[] = {
        {"fewer records than flyers", 5, 20, 5, 5},
        {"as many records as flyers", 20, 25, 20, 20},
        {"more records than flyers", 30, 25, 25, 20},
        {"no records", 0, 20, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No idle pass runs between this and the load, so the flock still has 20 flyers even where
        // the target is 25.
        doc.setTargetCount(c.targetBefore);
        ASSERT_EQ(doc.flyerCount(), 20);
        const QString name = QStringLiteral("records%1.ini").arg(c.records);
        const std::vector<FlyerRecord> records = distinctRecords(c.records);
        ASSERT_TRUE(writeConfiguration(FlockConfiguration(records), path(name).toStdString()).ok);
        {
            ModalScript script({chooseFile(folder.path(), name)});
            trigger(QStringLiteral("Load Configuration..."));
            EXPECT_TRUE(script.ranAsWritten());
        }
        EXPECT_EQ(doc.targetCount(), c.targetAfter);
        // Checked before any idle pass, while the flyers still stand exactly where the file put
        // them.
        for (int i = 0; i < c.applied; ++i) {
            expectFlyerHolds(i, records[static_cast<std::size_t>(i)]);
        }
        // Flyers past the last applied record must not stand at the place a record with their
        // index would give: after 5 records, flyer 5 is not at x = 1005.
        for (int i = c.applied; i < doc.flyerCount(); ++i) {
            EXPECT_NE(doc.flyer(i).position().x, 1000.0f + static_cast<float>(i)) << i;
        }
        expectRenderThreadEnds();
        // The flock step then grows or cuts the flock to the target, and the panel shows it.
        EXPECT_GE(idleUntil([&] { return doc.flyerCount() == c.targetAfter; }), 0);
        EXPECT_TRUE(panelShows(QStringLiteral("Number of Flyers: %1").arg(c.targetAfter)));
        const auto* countSlider =
            window->panel().findChild<QSlider*>(QStringLiteral("flyerCountSlider"));
        ASSERT_NE(countSlider, nullptr);
        EXPECT_EQ(countSlider->value(), c.targetAfter);

        doc.setTargetCount(20);  // back to twenty for the next case
        // Waits for the flock itself and not just the target, since the next case starts from
        // exactly 20 flyers.
        ASSERT_GE(idleUntil([&] { return doc.flyerCount() == 20; }), 0);
    }
}

TEST_F(DialogCommandsTest, SaveAppendsIniUnlessTheNameEndsInLowerCaseIni) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"a", "a.ini"},         {"b.ini", "b.ini"},
        {"c.INI", "c.INI.ini"}, {"d.ini.txt", "d.ini.txt.ini"},
        {"e.ini", "e.ini"},  // already there: replaced without asking
    };
    // Its text is no configuration, so reading the file back after the last case succeeds only if
    // the save really replaced it.
    QFile existing(path("e.ini"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("an older file\n");
    existing.close();

    // Starts with the file made above and grows case by case, as the files of earlier cases stay
    // in the folder.
    QStringList expected{"e.ini"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Taken anew for each case, because the flock flies on between the saves.
        const std::vector<FlyerRecord> atCommand = flockNow();
        {
            ModalScript script({chooseFile(folder.path(), QString::fromLatin1(c.typed))});
            trigger(QStringLiteral("Save Configuration..."));
            EXPECT_TRUE(script.ranAsWritten()) << "dialogs: " << script.seen().size();
        }
        expected << QString::fromLatin1(c.written);
        // "e.ini" is in the list from the start and comes up again in the last case. Sorting then
        // matches the order filesInFolder() gives.
        expected.removeDuplicates();
        expected.sort();
        EXPECT_EQ(filesInFolder(), expected);  // nothing else, no temporary file left
        const LoadResult saved = readConfiguration(path(c.written).toStdString());
        ASSERT_TRUE(saved.ok) << saved.error;
        EXPECT_EQ(saved.configuration.records, atCommand);
        expectRenderThreadEnds();
    }
}

TEST_F(DialogCommandsTest, ABrokenFileShowsAnErrorNamingItAndChangesNothing) {
    // Two good records, then the fault: a partial load would show as flyer 0 at x = 1000.
    const std::string good =
        "Volarium V0.92 Configuration File\n\nNumber of Flyers >0003<\n\n"
        "Flyer 0001\n"
        "    X pos >+1000<    H Heading >-0170<    req H Heading >+0120<\n"
        "    Y pos >-0250<    V Heading >-0030<    req V Heading >+0025<\n"
        "    Z pos >-0700<    Speed     >+0160<    req Speed     >+0290<\n\n\n"
        "Flyer 0002\n"
        "    X pos >+1001<    H Heading >-0169<    req H Heading >+0119<\n"
        "    Y pos >-0249<    V Heading >-0029<    req V Heading >+0024<\n"
        "    Z pos >-0701<    Speed     >+0161<    req Speed     >+0289<\n\n\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"ends before the third flyer", good},
        {"ends inside the third flyer", good + "Flyer 0003\n    X pos >+0012<    H Heading >-00"},
        {"a field that is no number",
         good + "Flyer 0003\n    X pos >+0012<    H Heading >-00x5<    req H Heading >+0000<\n"},
        {"a count that is no number", "Volarium V0.92\nNumber of Flyers >00a3<\n"},
        {"no count at all", "just some text\n"},
        {"empty", ""},
    };
    press(Qt::Key_Space);  // stopped, so that only a load could move a flyer
    ASSERT_TRUE(doc.clock().stopped());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("broken.ini"));
        QFile out(file);
        // All cases write the same file, so the text of the case before must go first; otherwise
        // the tail of a longer one would remain behind a shorter one.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.text.data(), static_cast<qint64>(c.text.size()));
        out.close();
        // Exact positions and motions, comparable because the clock is stopped. Requests are left
        // out, as the rules go on writing them.
        const auto before = flightStates();
        const int target = doc.targetCount();
        // Two dialogs are expected in this order: the file dialog, then the error box. A load that
        // reported nothing would leave the second action unused.
        ModalScript script({chooseFile(folder.path(), QStringLiteral("broken.ini")), acknowledge});
        trigger(QStringLiteral("Load Configuration..."));
        EXPECT_TRUE(script.ranAsWritten()) << "dialogs: " << script.seen().size();
        // Must hold before seen()[1] is read below.
        ASSERT_EQ(script.seen().size(), 2u);
        EXPECT_EQ(script.seen()[1].title, QStringLiteral("Error"));
        // The message has to hold the full path, not just the file's name.
        EXPECT_TRUE(script.seen()[1].text.contains(file)) << script.seen()[1].text.toStdString();
        EXPECT_EQ(flightStates(), before);
        EXPECT_EQ(doc.targetCount(), target);
        expectRenderThreadEnds();
    }
}

TEST_F(DialogCommandsTest, ASaveThatCannotBeWrittenShowsAnErrorAndKeepsWhatStoodThere) {
    // A name whose ".ini" is a folder: the folder and what it holds stay as they were.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("taken.ini")));
    QFile inside(path(QStringLiteral("taken.ini/keep.txt")));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("keep me\n");
    inside.close();

    const struct {
        const char* name;
        QString folder;
        QString typed;
        QString target;  ///< the file the error names
    } cases[] = {
        {"a folder that does not exist", path(QStringLiteral("missing")),
         path(QStringLiteral("missing/flock")), path(QStringLiteral("missing/flock.ini"))},
        {"a folder in the way", folder.path(), QStringLiteral("taken"),
         path(QStringLiteral("taken.ini"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case types a full path, because the dialog cannot be relied on to stand in a
        // folder that does not exist.
        ModalScript script({chooseFile(c.folder, c.typed), acknowledge});
        trigger(QStringLiteral("Save Configuration..."));
        EXPECT_TRUE(script.ranAsWritten()) << "dialogs: " << script.seen().size();
        ASSERT_EQ(script.seen().size(), 2u);
        EXPECT_EQ(script.seen()[1].title, QStringLiteral("Error"));
        EXPECT_TRUE(script.seen()[1].text.contains(c.target))
            << script.seen()[1].text.toStdString();
        // Also shows that the missing folder was not created and that no temporary file was left
        // by the failed save.
        EXPECT_EQ(filesInFolder(), QStringList{"taken.ini"});
        EXPECT_EQ(QDir(path(QStringLiteral("taken.ini"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"keep.txt"});
        expectRenderThreadEnds();
    }
}

TEST_F(DialogCommandsTest, CancellingAFileDialogChangesNothing) {
    const struct {
        const char* item;
        QFileDialog::AcceptMode mode;
        QFileDialog::FileMode fileMode;
    } cases[] = {
        {"Load Configuration...", QFileDialog::AcceptOpen, QFileDialog::ExistingFile},
        {"Save Configuration...", QFileDialog::AcceptSave, QFileDialog::AnyFile},
    };
    // A file the load would find, in the folder the dialog may show.
    ASSERT_TRUE(
        writeConfiguration(FlockConfiguration(distinctRecords(3)), path("three.ini").toStdString())
            .ok);
    press(Qt::Key_Space);  // stopped, so that only the command could move a flyer
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const auto before = flightStates();
        // Taken before the command, so that the count afterwards shows exactly one thread started
        // for one dialog.
        const int threads = window->renderThreadsStarted();
        ModalScript script({[&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            waitExposed(dialog);
            EXPECT_EQ(dialog->nameFilters(), QStringList{"Configuration Files (*.ini)"});
            EXPECT_EQ(dialog->acceptMode(), c.mode);
            EXPECT_EQ(dialog->fileMode(), c.fileMode);
            // Qt's default suffix is added only to names without one, so it would leave
            // "d.ini.txt" as typed. It must stay empty for the save's own rule to decide.
            EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
            if (c.mode == QFileDialog::AcceptSave) {
                EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            }
            EXPECT_TRUE(child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"))->text().isEmpty());
            // The checks of expectFramesBehind() without its running clock: the simulation is
            // stopped here, yet the thread must still draw.
            EXPECT_FALSE(renderThreadDone());
            const long long frames = window->renderThreadFrames();
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return window->renderThreadFrames() > frames + 2; }, 10000));
            // Shows a folder with a file ready to be loaded, so a cancel mistaken for a choice
            // would have something to act on.
            dialog->setDirectory(folder.path());
            auto* buttons = child<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"));
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        }});
        trigger(QString::fromLatin1(c.item));
        EXPECT_TRUE(script.ranAsWritten());
        EXPECT_EQ(window->renderThreadsStarted(), threads + 1);
        EXPECT_EQ(flightStates(), before);
        EXPECT_EQ(doc.targetCount(), 20);
        // A cancelled save must not leave a file, not even an empty or temporary one.
        EXPECT_EQ(filesInFolder(), QStringList{"three.ini"});
        expectRenderThreadEnds();
    }
}

// ---- Flight attributes ----

TEST_F(DialogCommandsTest, FlyerAttributesEditTheDocumentWhileTheFlockFliesBehind) {
    // Stands for the defaults with just these two fields changed, so the comparison also catches
    // an edit that reaches any other attribute.
    FlyerAttributes limited;
    limited.maximumSpeed = 10000.0f;
    limited.minimumSpeed = 10000.0f;
    const struct {
        const char* button;
        FlyerAttributes after;
    } cases[] = {
        {"&Cancel", FlyerAttributes{}},
        {"&Set", limited},  // both beyond the limit, the minimum above the maximum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const int threads = window->renderThreadsStarted();
        ModalScript script({[&](QWidget* w) {
            auto* dialog = dynamic_cast<AttributesDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            waitExposed(dialog);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Flyer Attributes"));
            EXPECT_EQ(dialog->parentWidget(), window.get());
            // Read while the dialog is open: the command must have started its one render thread
            // by now.
            EXPECT_EQ(window->renderThreadsStarted(), threads + 1);
            expectFramesBehind();
            // Both cases type the same values. Set must store 20000 and 15000 as 10000 each, and
            // Cancel must drop them.
            retype(child<QLineEdit>(dialog, QStringLiteral("edit40107")), QStringLiteral("20000"));
            retype(child<QLineEdit>(dialog, QStringLiteral("edit40108")), QStringLiteral("15000"));
            click(dialog, QString::fromLatin1(c.button));
        }});
        // Returns only once the dialog has ended, so the results can be checked right after it.
        press(Qt::Key_F4);
        EXPECT_TRUE(script.ranAsWritten());
        EXPECT_EQ(doc.attributes(), c.after);
        expectRenderThreadEnds();
    }
}

// ---- Predator settings ----

TEST_F(DialogCommandsTest, PredatorSettingsApplyToTheHuntWhileTheFlockFliesBehind) {
    HuntSettings typed;
    typed.predatorSpeed = 9000.0f;
    typed.target = TargetChoice::Picked;
    const struct {
        const char* button;
        HuntSettings after;
    } cases[] = {{"&Cancel", HuntSettings{}}, {"OK", typed}};
    // Cancel goes first here as well, since it expects the untouched default settings.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const int threads = window->renderThreadsStarted();
        ModalScript script({[&](QWidget* w) {
            auto* dialog = dynamic_cast<PredatorSettingsDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            waitExposed(dialog);
            EXPECT_EQ(dialog->parentWidget(), window.get());
            EXPECT_EQ(window->renderThreadsStarted(), threads + 1);
            expectFramesBehind();
            retype(dialog->edit(0), QStringLiteral("9000"));
            // The fourth entry must stand for TargetChoice::Picked, so a new order of the list
            // breaks this test.
            dialog->targetChoice()->setCurrentIndex(3);
            click(dialog, QString::fromLatin1(c.button));
            // The next frame hunts by what the dialog stored.
            const long long frames = window->renderThreadFrames();
            // The action still runs inside the dialog's event loop, so the command has not
            // returned although the button is clicked, and the render thread can still deliver a
            // frame.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return window->renderThreadFrames() > frames; }, 10000));
            // Checked here and again after the command, so the settings must be in place before it
            // returns and must not be changed by its last steps.
            EXPECT_TRUE(doc.hunt().settings() == c.after);
        }});
        press(Qt::Key_F4, Qt::ShiftModifier);
        EXPECT_TRUE(script.ranAsWritten());
        EXPECT_TRUE(doc.hunt().settings() == c.after);
        expectRenderThreadEnds();
    }
}

// ---- Dialogs that pause the simulation ----

TEST_F(DialogCommandsTest, PausingDialogsStopTheClockOnlyWhileOpenAndDrawNothingBehind) {
    const struct {
        const char* title;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    } commands[] = {
        {"About Volarium...", Qt::Key_F1},
        {"Background Colour Selection", Qt::Key_F3},
        {"Flyer Colour Selection", Qt::Key_4},
    };
    for (const bool runningBefore : {true, false}) {
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(c.title) + (runningBefore ? ", running" : ", stopped"));
            // The clock is in the wrong state when stopped() equals runningBefore, for example
            // stopped although this round wants it running. Only then is it toggled.
            if (doc.clock().stopped() == runningBefore) {
                press(Qt::Key_Space);
            }
            ASSERT_EQ(doc.clock().stopped(), !runningBefore);
            const int threads = window->renderThreadsStarted();
            // Both values start out as the failing ones, so an action that did not run cannot pass
            // for one that saw the right state.
            bool stoppedWhileOpen = false;
            bool threadWhileOpen = true;
            ModalScript script({[&](QWidget* dialog) {
                waitExposed(dialog);
                stoppedWhileOpen = doc.clock().stopped();
                threadWhileOpen = !renderThreadDone();
                EXPECT_EQ(dialog->parentWidget(), window.get());
                // Escape closes all three dialogs without a choice.
                keyTo(*dialog, Qt::Key_Escape);
            }});
            press(c.key, c.modifiers);
            EXPECT_TRUE(script.ranAsWritten());
            EXPECT_EQ(script.titles(), std::vector<QString>{QString::fromLatin1(c.title)});
            EXPECT_TRUE(stoppedWhileOpen);
            EXPECT_FALSE(threadWhileOpen);
            // No thread was started at all, which rules out one that had begun and ended again
            // before the dialog was looked at.
            EXPECT_EQ(window->renderThreadsStarted(), threads);
            EXPECT_EQ(doc.clock().stopped(), !runningBefore);
            // Start/Stop goes on from the state the dialog left.
            press(Qt::Key_Space);
            // One press must flip the state that was there before the dialog. The press after it
            // flips it back, so the next command starts as this one did.
            EXPECT_EQ(doc.clock().stopped(), runningBefore);
            press(Qt::Key_Space);
        }
    }
}

/// Equal within one step of eight bits, as a drawn colour can be.
bool sameColour(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
}

/// The colour at the top-left corner of the 3-D view's picture, where the sky shows from the
/// start-up camera.
QColor skyCorner(MainWin& window) {
    // Painted first, so that the picture shows the settings as they are now and not those of an
    // earlier frame.
    window.paintViews();
    const QImage frame = window.view().grabFramebuffer();
    return frame.pixelColor(4, 4);
}

/// Types a colour into the open colour dialog and ends it with `buttonText`.
ModalScript::Action answerColour(QStringList typed, QString buttonText,
                                 QStringList* shown = nullptr) {
    return [=](QWidget* w) {
        auto* dialog = dynamic_cast<ColourDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        waitExposed(dialog);
        for (int i = 0; i < 3; ++i) {
            // Read before the field is retyped, so `shown` receives what the dialog opened with.
            // Entries are appended; clear the list before using it again.
            if (shown != nullptr) {
                *shown << dialog->edit(i)->text();
            }
            retype(dialog->edit(i), typed[i]);
        }
        click(dialog, buttonText);
    };
}

TEST_F(DialogCommandsTest, BackgroundColourSetRepaintsTheSkyAndCancelKeepsIt) {
    const QColor startUp = skyCorner(*window);
    // The start-up colour 0.1, 0.7, 1.0 in eight bits: 25.5, 178.5 and 255, rounded up to 26, 179
    // and 255.
    EXPECT_TRUE(sameColour(startUp, QColor(26, 179, 255))) << startUp.name().toStdString();

    QStringList shown;
    {
        ModalScript script({answerColour({"0", "0", "1"}, "&Set", &shown)});
        press(Qt::Key_F3);
        EXPECT_TRUE(script.ranAsWritten());
    }
    EXPECT_EQ(shown, (QStringList{"0.1", "0.7", "1.0"}));
    EXPECT_EQ(window->viewSettings().backgroundColour, Point3(0, 0, 1));
    // Compared exactly, without the one-step allowance, because 0 and 1 fall on the ends of the
    // scale, 0 and 255.
    EXPECT_EQ(skyCorner(*window).name(), QStringLiteral("#0000ff"));

    shown.clear();
    {
        // Types red, unlike the blue in use, so a Cancel that stored the colour after all would
        // turn the sky.
        ModalScript script({answerColour({"1", "0", "0"}, "&Cancel", &shown)});
        press(Qt::Key_F3);
        EXPECT_TRUE(script.ranAsWritten());
    }
    // The second dialog must open with the colour set by the first one, not with the start-up
    // colour.
    EXPECT_EQ(shown, (QStringList{"0.0", "0.0", "1.0"}));
    EXPECT_EQ(window->viewSettings().backgroundColour, Point3(0, 0, 1));
    EXPECT_EQ(skyCorner(*window).name(), QStringLiteral("#0000ff"));
}

TEST_F(DialogCommandsTest, CustomFlyerColourColoursEveryFlyerAndCancelKeepsTheChoice) {
    // Looks at the single colour in the view's look, not at the flyers one by one.
    const auto expectEveryFlyer = [&](const Point3& c) {
        EXPECT_EQ(window->view().look().colour, c);
    };
    QStringList shown;
    {
        ModalScript script({answerColour({"0.2", "0.4", "0.6"}, "&Set", &shown)});
        press(Qt::Key_4);
        EXPECT_TRUE(script.ranAsWritten());
    }
    EXPECT_EQ(shown, (QStringList{"0.9", "0.9", "0.9"}));  // white, one decimal
    EXPECT_EQ(window->viewSettings().flyerColour, FlyerColourChoice::Custom);
    EXPECT_EQ(window->viewSettings().flyerRgb, Point3(0.2f, 0.4f, 0.6f));
    expectEveryFlyer({0.2f, 0.4f, 0.6f});
    // Needed before the check marks are read, here and after the cancelled dialog.
    openMenus();
    EXPECT_TRUE(menuItem(QStringLiteral("&Custom..."))->isChecked());
    EXPECT_FALSE(menuItem(QStringLiteral("&White"))->isChecked());

    // Moves away from Custom first. Cancel then has to leave Yellow in force, not fall back to the
    // earlier custom colour or to the start-up white.
    press(Qt::Key_2);  // Yellow
    const Point3 yellow{0.78f, 0.78f, 0.19f};
    {
        ModalScript script({answerColour({"1", "0", "0"}, "&Cancel")});
        press(Qt::Key_4);
        EXPECT_TRUE(script.ranAsWritten());
    }
    // Opening the custom dialog must not itself switch the choice to Custom.
    EXPECT_EQ(window->viewSettings().flyerColour, FlyerColourChoice::Yellow);
    EXPECT_EQ(window->viewSettings().flyerRgb, yellow);
    expectEveryFlyer(yellow);
    openMenus();
    EXPECT_TRUE(menuItem(QStringLiteral("&Yellow"))->isChecked());
    EXPECT_FALSE(menuItem(QStringLiteral("&Custom..."))->isChecked());
}

// ---- Full-screen mode and full screen ----

TEST_F(DialogCommandsTest, SelectModeSetDefaultChoosesTheResolutionAltEnterUses) {
    const int threads = window->renderThreadsStarted();
    QStringList listed;
    ModalScript script({[&](QWidget* w) {
        auto* dialog = dynamic_cast<DisplayModeDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        waitExposed(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Full Screen Display Mode Selection"));
        EXPECT_EQ(window->renderThreadsStarted(), threads + 1);
        expectFramesBehind();
        auto* list = child<QComboBox>(dialog, QStringLiteral("modeList"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) {
            listed << list->itemText(i);
        }
        EXPECT_EQ(list->currentIndex(), 0);
        // The third entry, 1024 x 768, is neither the entry selected at the start nor the one the
        // next test activates.
        list->setCurrentIndex(2);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("setDefault")), Qt::LeftButton);
    }});
    press(Qt::Key_F2);
    EXPECT_TRUE(script.ranAsWritten());
    EXPECT_EQ(listed, (QStringList{"640 x 480", "800 x 600", "1024 x 768"}));
    EXPECT_EQ(window->fullScreenMode(), (DisplayMode{1024, 768, 32}));
    // Setting the default only stores the mode: the window stays as it was and no switch is left
    // waiting.
    EXPECT_FALSE(window->isFullScreenMode());
    EXPECT_FALSE(window->renderFlags().fullScreenPending);
    expectRenderThreadEnds();

    // The render thread has ended by now, so the switch happens within the key press and needs no
    // idle pass, unlike the one after Activate.
    press(Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(window->isFullScreenMode());
    // Exactly one switch, to the mode chosen in the dialog; the dialog itself must have caused
    // none.
    EXPECT_EQ(displayLog.switches, (std::vector<std::pair<unsigned, unsigned>>{{1024, 768}}));
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isFullScreenMode());
    EXPECT_EQ(displayLog.restores, 1);
}

TEST_F(DialogCommandsTest, ActivateGoesFullScreenOnlyOnceTheRenderThreadHasEnded) {
    ModalScript script({[&](QWidget* w) {
        auto* dialog = dynamic_cast<DisplayModeDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        waitExposed(dialog);
        // The second entry of the list, 800 x 600.
        child<QComboBox>(dialog, QStringLiteral("modeList"))->setCurrentIndex(1);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("activate")), Qt::LeftButton);
    }});
    press(Qt::Key_F2);
    EXPECT_TRUE(script.ranAsWritten());
    EXPECT_EQ(window->fullScreenMode(), (DisplayMode{800, 600, 32}));
    // The thread that drew behind the dialog is still alive: the switch waits for it.
    EXPECT_FALSE(window->isFullScreenMode());
    EXPECT_TRUE(window->renderFlags().fullScreenPending);
    EXPECT_TRUE(displayLog.switches.empty());

    // At least one pass is demanded: a result of 0 would mean that the window was full screen
    // before the idle work ran. The limit of 50 passes keeps a switch that does not come from
    // holding up the test.
    EXPECT_GE(idleUntil([&] { return window->isFullScreenMode(); }, 50), 1);
    // Read as soon as the window is full screen, so it shows that the thread was done no later
    // than the switch.
    EXPECT_TRUE(renderThreadDone());
    EXPECT_FALSE(window->renderFlags().fullScreenPending);
    EXPECT_EQ(displayLog.switches, (std::vector<std::pair<unsigned, unsigned>>{{800, 600}}));
    EXPECT_FALSE(doc.clock().stopped());

    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isFullScreenMode());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(displayLog.restores, 1);
}

TEST_F(DialogCommandsTest, InFullScreenTheDialogKeysOpenNothing) {
    press(Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(window->isFullScreenMode());
    // Taken after the switch to full screen, so that only a thread started by one of the keys
    // below would change it.
    const int threads = window->renderThreadsStarted();
    const DisplayMode mode = window->fullScreenMode();
    for (const QKeyCombination k :
         {QKeyCombination(Qt::Key_F1), QKeyCombination(Qt::Key_F2), QKeyCombination(Qt::Key_F3),
          QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::Key_4),
          QKeyCombination(Qt::ShiftModifier, Qt::Key_F4)}) {
        SCOPED_TRACE(QKeySequence(k).toString().toStdString());
        ModalScript script;  // any dialog that opens is noted and closed
        // Were a dialog to open, this call would return only after the empty script had closed it.
        press(k.key(), k.keyboardModifiers());
        // The message is put together only when the check fails, and then the list has a first
        // entry, so front() is not called on an empty one.
        EXPECT_TRUE(script.seen().empty()) << script.seen().front().title.toStdString();
        EXPECT_TRUE(window->isFullScreenMode());
        EXPECT_FALSE(doc.clock().stopped());
        EXPECT_EQ(window->renderThreadsStarted(), threads);
        // From here on the values must still be the start-up ones, which catches a key that
        // changed a setting without opening a dialog.
        EXPECT_EQ(doc.attributes(), FlyerAttributes{});
        EXPECT_TRUE(doc.hunt().settings() == HuntSettings{});
        EXPECT_EQ(window->viewSettings().backgroundColour, Point3(0.1f, 0.7f, 1.0f));
        EXPECT_EQ(window->viewSettings().flyerColour, FlyerColourChoice::White);
        EXPECT_EQ(window->fullScreenMode(), mode);
    }
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isFullScreenMode());
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace volarium
