// The attributes and colour dialogs driven as a user would: typing, buttons, Enter and Esc.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dialog_driver.h"
#include "sim/flyer_attributes.h"
#include "ui/attributes_dialog.h"
#include "ui/colour_dialog.h"
#include "ui/dialog_number.h"

namespace volarium {

// Tests the shared number text functions on their own first, then drives the attributes and colour
// dialogs through their real widgets. A typical dialog test shows the dialog, waits until it is
// exposed, retypes edits, ends it with a button or key, and compares what was stored. The
// attributes dialog writes into a FlyerAttributes that the test owns, while the colour dialog
// keeps its own colour and accepted flag, read back from the dialog itself. This printer lets
// googletest show all nine values, in edit order, when two sets of attributes differ.
void PrintTo(const FlyerAttributes& a, std::ostream* os) {
    *os << "{" << a.accelerationRate << ", " << a.angleOfVision << ", " << a.collisionDistance
        << ", " << a.flockFormingDistance << ", " << a.flockingRadius << ", " << a.maximumSpeed
        << ", " << a.minimumSpeed << ", " << a.rangeOfFlockHeadings << ", "
        << a.wingStrokesPerSecond << "}";
}

namespace {

using namespace test;  // the dialog driver

// Text too large for a float is expected to read as this value, with its sign, rather than as
// infinity.
constexpr float kLargestFloat = std::numeric_limits<float>::max();

// ---- The number text both dialogs share ----

TEST(DialogNumberText, ReadsTheLeadingDecimalNumberAndNothingElse) {
    // An "e" without digits is no exponent; only decimal digits count, and the point is the
    // decimal mark whatever the locale.
    const std::vector<std::pair<std::string, float>> rows{
        {"", 0.0f},      {"abc", 0.0f}, {"12abc", 12.0f}, {" \t 7", 7.0f},    {"+3", 3.0f},
        {"-0.5", -0.5f}, {".5", 0.5f},  {"5.", 5.0f},     {"2.5e2x", 250.0f}, {"1E-1", 0.1f},
        {"1e", 1.0f},    {"1e+", 1.0f}, {"-", 0.0f},      {".", 0.0f},        {"0x10", 0.0f},
        {"1,5", 1.0f},   {"-0", 0.0f},
    };
    // The comparison allows a few units in the last place, so a decimal such as 0.1 need not match
    // bit for bit. In "2.5e2x" the exponent counts and the "x" ends the number: 2.5 x 100 = 250.
    for (const auto& [text, expected] : rows) {
        EXPECT_FLOAT_EQ(readDialogNumber(text), expected) << '"' << text << '"';
    }
}

TEST(DialogNumberText, NeverReadsANonFiniteValue) {
    // What the C library would read as NaN or infinity, and what overflows a double or a float.
    const std::string manyDigits(400, '9');
    // The overflow rows fail at different stages. 1e39 fits a double but not a float, whose
    // largest value is about 3.4e38; 1e999 and the 400 nines are already beyond a double. The last
    // row has an exponent too large for a 32-bit integer. 1e-999 goes the other way and underflows
    // to zero.
    const std::vector<std::pair<std::string, float>> rows{
        {"nan", 0.0f},
        {"NaN(1)", 0.0f},
        {"-nan", 0.0f},
        {"inf", 0.0f},
        {"-inf", 0.0f},
        {"infinity", 0.0f},
        {"INF", 0.0f},
        {"1e999", kLargestFloat},
        {"-1e999", -kLargestFloat},
        {"1e39", kLargestFloat},
        {"1e-999", 0.0f},
        {manyDigits, kLargestFloat},
        {"0." + manyDigits + "e999999999999", kLargestFloat},
    };
    for (const auto& [text, expected] : rows) {
        const float value = readDialogNumber(text);
        EXPECT_TRUE(std::isfinite(value)) << text;
        // Exact equality matters here: EXPECT_FLOAT_EQ counts infinity as a neighbour of the
        // largest float and would let it pass.
        EXPECT_EQ(value, expected) << text;
    }
}

// An edit with limits takes text on its way to a number within them, and refuses text no number
// could start with.
TEST(DialogNumberText, ChecksTextForAnEditWithLimits) {
    using E = NumberEntry;
    // A complete number outside the limits is Unfinished, not Refused: "101" in 0..100 and "0.5"
    // in 1..10. A minus sign depends on the range: "-" is Unfinished in -5..5, but "-1" is Refused
    // in 0..100. Spaces are Refused on either side, although readDialogNumber skips leading ones.
    const struct {
        const char* text;
        float lowest, highest;
        NumberEntry entry;
    } rows[] = {
        {"12.5", 0, 100, E::Number},   {"+7", 0, 100, E::Number},
        {".5", 0, 1, E::Number},       {"5.", 0, 10, E::Number},
        {"2.5e1", 0, 100, E::Number},  {"1E-1", 0, 1, E::Number},
        {"0", 0, 0, E::Number},        {"-3", -5, 5, E::Number},
        {"100", 0, 100, E::Number},    {"", 0, 100, E::Unfinished},
        {"+", 0, 100, E::Unfinished},  {".", 0, 1, E::Unfinished},
        {"1e", 0, 100, E::Unfinished}, {"1e-", 0, 1, E::Unfinished},
        {"-", -5, 5, E::Unfinished},   {"101", 0, 100, E::Unfinished},
        {"0.5", 1, 10, E::Unfinished}, {"1e99", 0, 9, E::Unfinished},
        {"abc", 0, 100, E::Refused},   {"12,5", 0, 100, E::Refused},
        {"1.2.3", 0, 100, E::Refused}, {" 7", 0, 100, E::Refused},
        {"7 ", 0, 100, E::Refused},    {"7.5s", 0, 100, E::Refused},
        {"-1", 0, 100, E::Refused},    {"e5", 0, 100, E::Refused},
        {"1e5e", 0, 1e9f, E::Refused}, {"nan", 0, 100, E::Refused},
        {"inf", 0, 100, E::Refused},   {"0x10", 0, 100, E::Refused},
        {"1e+-2", 0, 1, E::Refused},   {"--1", -5, 5, E::Refused},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(checkDialogNumber(r.text, r.lowest, r.highest), r.entry)
            << '"' << r.text << "\" in " << r.lowest << ".." << r.highest;
    }
}

TEST(DialogNumberText, ReadsThePointInACommaLocale) {
    const char* const commaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* found = nullptr;
    for (const char* name : commaLocales) {
        // setlocale returns null and changes nothing when a locale is not installed, so the loop
        // stops at the first one that took effect. If none did, the skip below has nothing to
        // restore.
        if ((found = std::setlocale(LC_NUMERIC, name)) != nullptr) {
            break;
        }
    }
    if (found == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    // Both conversions run while the comma locale is in force. The locale belongs to the whole
    // process, so it is put back before the results are checked and before later tests run.
    const float read = readDialogNumber("2.5");
    const std::string shown = dialogNumberText(2.5f);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_FLOAT_EQ(read, 2.5f);
    EXPECT_EQ(shown, "2.5");
}

TEST(DialogNumberText, ShowsOneDecimalRounded) {
    // Ties round away from zero: 0.25 is exact in binary and must show 0.3, where rounding to even
    // would give 0.2. A negative value that rounds to zero loses its sign, so -0.04 shows 0.0, and
    // NaN and infinity show 0.0 as well. 9.96 carries into the whole part and gives 10.0.
    const std::vector<std::pair<float, std::string>> rows{
        {2.0f, "2.0"},   {90.0f, "90.0"},        {0.5f, "0.5"},
        {0.86f, "0.9"},  {0.19f, "0.2"},         {1.0f, "1.0"},
        {0.1f, "0.1"},   {0.0f, "0.0"},          {0.04f, "0.0"},
        {-0.04f, "0.0"}, {0.05f, "0.1"},         {0.25f, "0.3"},
        {0.75f, "0.8"},  {9.96f, "10.0"},        {10000.0f, "10000.0"},
        {-2.5f, "-2.5"}, {std::nanf(""), "0.0"}, {std::numeric_limits<float>::infinity(), "0.0"},
    };
    for (const auto& [value, expected] : rows) {
        EXPECT_EQ(dialogNumberText(value), expected) << value;
    }
}

// ---- Driving a dialog ----

void showAndWait(QDialog& dialog) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

QStringList labelTexts(const QDialog& dialog) {
    QStringList texts;
    // findChildren searches the whole tree below the dialog, so labels inside nested widgets are
    // found too.
    for (const QLabel* l : dialog.findChildren<QLabel*>()) {
        texts << l->text();
    }
    return texts;
}

/// The ways to leave a dialog without Set.
const std::vector<std::pair<const char*, std::function<void(QDialog&, QLineEdit*)>>> kLeaveWays{
    {"Cancel button", [](QDialog& d, QLineEdit*) { click(d, QStringLiteral("&Cancel")); }},
    {"Esc key", [](QDialog&, QLineEdit* e) { QTest::keyClick(e, Qt::Key_Escape); }},
    {"close box", [](QDialog& d, QLineEdit*) { d.close(); }},
};

/// Runs `dialog.exec()` while `drive` acts on the open modal dialog; a dialog the drive does not
/// end is rejected after a few seconds so that a failure cannot hang the run.
int execDriven(QDialog& dialog, std::function<void(QDialog&)> drive) {
    // The zero timer cannot fire until exec() below runs its event loop, so the drive meets a
    // dialog that is already open. If the wait for exposure fails, only the lambda returns; the
    // drive is skipped and the guard ends the dialog.
    QTimer::singleShot(0, &dialog, [&dialog, drive] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        drive(dialog);
    });
    QTimer guard;
    guard.setSingleShot(true);
    // A rejection by the guard makes exec() return Rejected, so a caller that expects Accepted
    // fails instead of waiting forever. The guard is a local, so it is gone once exec() has
    // returned and cannot reject a later run.
    QObject::connect(&guard, &QTimer::timeout, &dialog, &QDialog::reject);
    guard.start(5000);
    return dialog.exec();
}

// ---- Flyer attributes ----

const QStringList kAttributeLabels{
    "Acceleration Rate",      "Angle of Vision (deg)",   "Collision Distance",
    "Flock Forming Distance", "Flocking Radius",         "Maximum Speed",
    "Minimum Speed",          "Range of Flock Headings", "Wing Strokes Per Second"};
// Indexed like the labels above, reading along the rows: entry 5, "300.0", belongs to Maximum
// Speed and entry 6, "150.0", to Minimum Speed.
const QStringList kDefaultTexts{"2.0",   "90.0",  "50.0", "300.0", "150.0",
                                "300.0", "150.0", "60.0", "1.5"};

/// Every attribute off its default, so that a stray Defaults or Set shows.
FlyerAttributes someAttributes() {
    return {.accelerationRate = 0.1f,
            .angleOfVision = 45.0f,
            .collisionDistance = 20.0f,
            .flockFormingDistance = 500.0f,
            .flockingRadius = 250.0f,
            .maximumSpeed = 400.0f,
            .minimumSpeed = 100.0f,
            .rangeOfFlockHeadings = 30.0f,
            .wingStrokesPerSecond = 0.5f};
}

QStringList editTexts(const AttributesDialog& dialog) {
    QStringList texts;
    for (int i = 0; i < AttributesDialog::kFieldCount; ++i) {
        texts << dialog.edit(i)->text();
    }
    return texts;
}

TEST(AttributesDialog, OpensShowingTheAttributesInTwoColumns) {
    FlyerAttributes attributes;
    AttributesDialog dialog(attributes);
    showAndWait(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Flyer Attributes"));
    EXPECT_EQ(editTexts(dialog), kDefaultTexts);
    for (int i = 0; i < AttributesDialog::kFieldCount; ++i) {
        // The object names run from edit40102 for index 0 to edit40110 for index 8. Comparing
        // pointers shows that the name and the index lead to the same widget.
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edit%1").arg(40102 + i)),
                  dialog.edit(i));
        EXPECT_TRUE(labelTexts(dialog).contains(kAttributeLabels[i])) << i;
    }
    // Five down the left, four down the right, level with the left's first four.
    const auto at = [&](int i) { return dialog.edit(i)->geometry(); };
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(at(i).x(), at(0).x());
        EXPECT_GT(at(i).y(), at(i - 1).y());
    }
    // Edit i of the right column stands beside edit i - 5: edit 5 next to edit 0, and edit 8 next
    // to edit 3. Edit 4 has no neighbour.
    for (int i = 5; i < 9; ++i) {
        EXPECT_GT(at(i).x(), at(0).right());
        EXPECT_EQ(at(i).y(), at(i - 5).y());
    }
    QPushButton* set = buttonOf(dialog, "&Set");
    QPushButton* cancel = buttonOf(dialog, "&Cancel");
    QPushButton* defaults = buttonOf(dialog, "&Defaults");
    // Stops the test before a missing button is dereferenced below.
    ASSERT_TRUE(set && cancel && defaults);
    EXPECT_TRUE(set->isDefault());
    // Edit 4 is the lowest of the longer column, so a button row beneath it clears both columns.
    EXPECT_GT(set->y(), at(4).bottom());
    EXPECT_EQ(cancel->y(), set->y());
    EXPECT_EQ(defaults->y(), set->y());
    EXPECT_LT(set->x(), cancel->x());
    EXPECT_LT(cancel->x(), defaults->x());
}

TEST(AttributesDialog, ShowsSmallValuesWithALeadingZero) {
    FlyerAttributes attributes = someAttributes();
    AttributesDialog dialog(attributes);
    // The dialog is not shown here: the constructor already fills the edits. Edits 0 and 8 are the
    // acceleration rate and the wing strokes, 0.1 and 0.5 in someAttributes().
    EXPECT_EQ(dialog.edit(0)->text(), QStringLiteral("0.1"));
    EXPECT_EQ(dialog.edit(8)->text(), QStringLiteral("0.5"));
}

struct SetCase {
    const char* name;
    std::vector<std::pair<int, QString>> typed;  ///< edit index and its new text
    // Members a row does not name keep their defaults, so a designated list gives just the values
    // that matter. A list without names must give the values in edit order.
    FlyerAttributes stored;
};

/// The same text typed into all nine edits.
std::vector<std::pair<int, QString>> everyEdit(const QString& text) {
    std::vector<std::pair<int, QString>> typed;
    for (int i = 0; i < AttributesDialog::kFieldCount; ++i) {
        typed.emplace_back(i, text);
    }
    return typed;
}

TEST(AttributesDialog, SetStoresTheTypedValuesWithinTheirLimits) {
    // The rows show limits applied after reading. Acceleration has a floor of 0.1, so empty text
    // stores 0.1 there and 0 elsewhere. The minimum speed is also held to the stored maximum: 300
    // and 400 typed give 300 and 300, while 20000 and 15000 both end at 10000. Words such as "nan"
    // or "inf" read as 0, but "1e999" reads as a huge number and is cut to the upper limit.
    const std::vector<SetCase> cases{
        {"nothing changed", {}, FlyerAttributes{}},
        {"all empty", everyEdit(""), {0.1f, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"letters only", everyEdit("abc"), {0.1f, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"number then letters",
         {{2, "12abc"}, {8, "2.5 strokes"}},
         {.collisionDistance = 12.0f, .wingStrokesPerSecond = 2.5f}},
        {"minimum above maximum",
         {{5, "300"}, {6, "400"}},
         {.maximumSpeed = 300.0f, .minimumSpeed = 300.0f}},
        {"speeds above the limit",
         {{5, "20000"}, {6, "15000"}},
         {.maximumSpeed = 10000.0f, .minimumSpeed = 10000.0f}},
        {"every upper limit",
         {{0, "11"}, {1, "200"}, {2, "600"}, {3, "20000"}, {4, "20000"}, {7, "181"}, {8, "11"}},
         {10.0f, 180.0f, 500.0f, 10000.0f, 10000.0f, 300.0f, 150.0f, 180.0f, 10.0f}},
        {"negatives",
         {{0, "-1"}, {1, "-5"}, {4, "-0.5"}, {6, "-150"}},
         {.accelerationRate = 0.1f,
          .angleOfVision = 0.0f,
          .flockingRadius = 0.0f,
          .minimumSpeed = 0.0f}},
        {"acceleration just inside",
         {{0, "0.1"}, {8, "10"}},
         {.accelerationRate = 0.1f, .wingStrokesPerSecond = 10.0f}},
        {"nan and infinity",
         {{0, "nan"},
          {1, "inf"},
          {2, "-inf"},
          {3, "infinity"},
          {4, "NAN"},
          {5, "1e999"},
          {6, "1e999"},
          {7, "-1e999"},
          {8, "1e-999"}},
         {0.1f, 0, 0, 0, 0, 10000.0f, 10000.0f, 0, 0}},
        {"overflow the acceleration",
         {{0, "1e999"}, {5, "1e39"}, {6, "-nan"}},
         {.accelerationRate = 10.0f, .maximumSpeed = 10000.0f, .minimumSpeed = 0.0f}},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so no row inherits stored values. Declared before the dialog, which
        // writes to it on Set, so it outlives the dialog.
        FlyerAttributes attributes;
        AttributesDialog dialog(attributes);
        showAndWait(dialog);
        for (const auto& [index, text] : c.typed) {
            retype(dialog.edit(index), text);
        }
        click(dialog, "&Set");
        EXPECT_EQ(attributes, c.stored);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST(AttributesDialog, DefaultsOnlyRefillsTheEdits) {
    FlyerAttributes attributes = someAttributes();
    {
        // The first dialog is cancelled after Defaults, which shows that the button alone stores
        // nothing. The block destroys it before the second dialog starts from the same unchanged
        // attributes.
        AttributesDialog dialog(attributes);
        showAndWait(dialog);
        click(dialog, "&Defaults");
        EXPECT_EQ(editTexts(dialog), kDefaultTexts);
        EXPECT_EQ(attributes, someAttributes());
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "&Cancel");
        EXPECT_EQ(attributes, someAttributes());
    }
    AttributesDialog dialog(attributes);
    showAndWait(dialog);
    click(dialog, "&Defaults");
    click(dialog, "&Set");
    // Set reads the edits back from their text. The defaults have at most one decimal, so they
    // survive being shown and reread exactly.
    EXPECT_EQ(attributes, FlyerAttributes{});
}

TEST(AttributesDialog, LeavingWithoutSetStoresNothing) {
    for (const auto& [way, leave] : kLeaveWays) {
        SCOPED_TRACE(way);
        FlyerAttributes attributes = someAttributes();
        AttributesDialog dialog(attributes);
        showAndWait(dialog);
        // Both new values lie within the limits and differ from the old ones, so a store by
        // mistake could not go unnoticed.
        retype(dialog.edit(5), "999");
        retype(dialog.edit(0), "5");
        leave(dialog, dialog.edit(0));
        EXPECT_FALSE(dialog.isVisible());
        // The close box counts as a rejection too, because QDialog turns a close into reject().
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(attributes, someAttributes());
    }
}

TEST(AttributesDialog, RunsModallyAndEnterSets) {
    FlyerAttributes attributes;
    AttributesDialog dialog(attributes);
    const int result = execDriven(dialog, [&](QDialog&) {
        retype(dialog.edit(1), "120");
        // Return typed in an edit presses the dialog's default button, which is Set.
        QTest::keyClick(dialog.edit(1), Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(attributes, FlyerAttributes{.angleOfVision = 120.0f});
}

// ---- Colour ----

struct ColourDialogTest : ::testing::Test {
    // googletest builds a new fixture for each test, so each starts with an untouched dialog.
    // Within one test the same dialog is shown again and again, and its colour carries over from
    // one showing to the next.
    ColourDialog dialog{QStringLiteral("Background Colour Selection")};

    // A colour travels as a Point3: x is red, y is green and z is blue, matching edits 0, 1 and 2.
    void expectColour(const Point3& expected) {
        EXPECT_FLOAT_EQ(dialog.colour().x, expected.x);
        EXPECT_FLOAT_EQ(dialog.colour().y, expected.y);
        EXPECT_FLOAT_EQ(dialog.colour().z, expected.z);
    }
};

TEST_F(ColourDialogTest, OpensWithTheCaptionAndOneDecimalPerComponent) {
    EXPECT_EQ(dialog.colour(), Point3(0, 0, 0));
    EXPECT_FALSE(dialog.isAccepted());
    dialog.setColour({0.86f, 0.19f, 1.0f});
    showAndWait(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Background Colour Selection"));
    const QStringList labels = labelTexts(dialog);
    for (const char* l : {"Red Component (0.0 - 1.0)", "Green Component (0.0 - 1.0)",
                          "Blue Component (0.0 - 1.0)"}) {
        EXPECT_TRUE(labels.contains(QString::fromLatin1(l))) << l;
    }
    const QStringList shown{"0.9", "0.2", "1.0"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog.edit(i)->text(), shown[i]);
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("edit%1").arg(40112 + i)),
                  dialog.edit(i));
    }
    QPushButton* set = buttonOf(dialog, "&Set");
    ASSERT_TRUE(set && buttonOf(dialog, "&Cancel"));
    EXPECT_TRUE(set->isDefault());
    // Filling and showing the dialog must not count as a Set.
    EXPECT_FALSE(dialog.isAccepted());
}

TEST_F(ColourDialogTest, SetWithoutEditingRoundsToOneDecimal) {
    dialog.setColour({0.86f, 0.19f, 0.05f});
    showAndWait(dialog);
    click(dialog, "&Set");
    EXPECT_TRUE(dialog.isAccepted());
    EXPECT_FALSE(dialog.isVisible());
    // Set takes the colour from the edit texts, not from the value given to setColour, so the
    // rounding done for display becomes the stored colour: 0.86 is shown as "0.9" and comes back
    // as 0.9.
    expectColour({0.9f, 0.2f, 0.1f});
}

TEST_F(ColourDialogTest, SetReadsEachComponentClampedToZeroToOne) {
    const std::vector<std::pair<QString, float>> rows{
        {"abc", 0.0f}, {"2", 1.0f},      {"-0.5", 0.0f},  {"0.75xyz", 0.75f},
        {"", 0.0f},    {" 0.25", 0.25f}, {"1", 1.0f},     {"nan", 0.0f},
        {"inf", 0.0f}, {"-inf", 0.0f},   {"1e999", 1.0f}, {"-1e999", 0.0f},
    };
    for (int component = 0; component < 3; ++component) {
        for (const auto& [text, expected] : rows) {
            SCOPED_TRACE(text.toStdString() + " in component " + std::to_string(component));
            // Undoes what the previous row stored. One half shows as "0.5" and reads back
            // unchanged, so the two components left alone can be checked below. Typed text is not
            // rounded to one decimal: "0.75xyz" stores 0.75.
            dialog.setColour({0.5f, 0.5f, 0.5f});
            showAndWait(dialog);
            retype(dialog.edit(component), text);
            click(dialog, "&Set");
            ASSERT_TRUE(dialog.isAccepted());
            const Point3 c = dialog.colour();
            const float read[3] = {c.x, c.y, c.z};
            for (int i = 0; i < 3; ++i) {
                EXPECT_FLOAT_EQ(read[i], i == component ? expected : 0.5f) << i;
            }
        }
    }
}

TEST_F(ColourDialogTest, LeavingWithoutSetKeepsTheColour) {
    for (const auto& [way, leave] : kLeaveWays) {
        SCOPED_TRACE(way);
        dialog.setColour({0.86f, 0.19f, 1.0f});
        showAndWait(dialog);
        retype(dialog.edit(0), "0.3");
        leave(dialog, dialog.edit(0));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.isAccepted());
        // The original values come back unrounded, since the edit texts are not read without Set;
        // a Set would have left 0.9 and 0.2 in green's and red's place or the newly typed 0.3.
        EXPECT_EQ(dialog.colour(), Point3(0.86f, 0.19f, 1.0f));
    }
}

TEST_F(ColourDialogTest, RunsModallyWithEnterAndEsc) {
    dialog.setColour({0.86f, 0.86f, 0.86f});
    execDriven(dialog, [](QDialog& d) {
        // execDriven passes a plain QDialog, so the cast is needed to reach edit(). It holds
        // because the dialog passed in is the fixture's ColourDialog.
        auto* red = static_cast<ColourDialog&>(d).edit(0);
        retype(red, "0.4");
        QTest::keyClick(red, Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.isAccepted());
    // Red is the typed value; green and blue were not touched but still went from 0.86 to 0.9
    // through their shown text.
    expectColour({0.4f, 0.9f, 0.9f});
    // A second run that is cancelled reports no Set, whatever the first one did.
    execDriven(dialog, [](QDialog& d) {
        auto* green = static_cast<ColourDialog&>(d).edit(1);
        retype(green, "0.1");
        QTest::keyClick(green, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.isAccepted());
    // The colour stored by the first run stays, and the 0.1 typed for green is dropped.
    expectColour({0.4f, 0.9f, 0.9f});
}

}  // namespace
}  // namespace volarium
