/*
 * Shows the hunt's settings in widgets and writes them back in one assignment when OK is clicked.
 * The table kHuntFields drives the number rows: edits_[i] belongs to kHuntFields[i] in the
 * constructor, showValues and store alike, and the entry's member pointer says which setting is
 * meant. Each change of an edit's text runs enableOk, which asks the edits' validators, so store
 * reads only texts that passed checkDialogNumber. Defaults refills the widgets through the same
 * showValues as the opening does.
 */
#include "ui/predator_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <charconv>

#include "ui/dialog_number.h"
#include "ui/widget_rows.h"

namespace volarium {

namespace {

/// The shortest text that reads back as `value`: settings such as a quarter-second alarm delay
/// would change if shown to one decimal and stored again by an OK.
QString numberText(float value) {
    // Plain to_chars picks the shorter of fixed and exponent form, so 32 characters hold any
    // float: 0.25 gives "0.25", 1e10 gives "1e+10", which checkDialogNumber also accepts. No
    // terminating zero is written, so the length comes from r.ptr.
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(r.ptr - buffer));
}

/// Lets an edit take only text on its way to a number within a field's limits: a character that
/// no number of the field could hold is refused as it is typed or pasted.
class FieldValidator : public QValidator {
public:
    // Keeps a pointer to the field, which must outlive the validator; the entries of kHuntFields
    // do.
    FieldValidator(const HuntField& field, QObject* parent) : QValidator(parent), field_(&field) {}

    State validate(QString& input, int& /*position*/) const override {
        // QLineEdit drops an edit that makes its text Invalid but keeps Intermediate text, which
        // still fails hasAcceptableInput. A number outside the limits has to be Intermediate: with
        // limits of 10 to 100, the "5" on the way to "50" could not be typed otherwise.
        switch (checkDialogNumber(input.toStdString(), field_->lowest, field_->highest)) {
            case NumberEntry::Refused:
                return Invalid;
            case NumberEntry::Unfinished:
                return Intermediate;
            case NumberEntry::Number:
                break;
        }
        return Acceptable;
    }

private:
    const HuntField* field_;
};

/// "0 to 10000 world units per second": what a field takes.
QString limitsText(const HuntField& field) {
    QString text = numberText(field.lowest) + QStringLiteral(" to ") + numberText(field.highest);
    // A field with an empty unit gets no trailing blank.
    if (*field.unit != '\0') {
        text += QLatin1Char(' ') + QString::fromLatin1(field.unit);
    }
    return text;
}

QComboBox* choice(const char* name, std::initializer_list<const char*> items) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    for (const char* item : items) {
        box->addItem(QString::fromLatin1(item));
    }
    return box;
}

}  // namespace

PredatorSettingsDialog::PredatorSettingsDialog(HuntSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(&settings) {
    setWindowTitle(QStringLiteral("Predator Settings"));

    const int editWidth = fontMetrics().averageCharWidth() * 10;
    auto* fields = new QGridLayout;
    int row = 0;
    for (int i = 0; i < kFieldCount; ++i, ++row) {
        const HuntField& field = kHuntFields[static_cast<std::size_t>(i)];
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(field.name));
        edit->setFixedWidth(editWidth);
        // The edit is the validator's parent and deletes it; setValidator alone would not take
        // ownership.
        edit->setValidator(new FieldValidator(field, edit));
        // enableOk uses ok_, which is created further down, so no edit may be given text before
        // then.
        connect(edit, &QLineEdit::textChanged, this, [this] { enableOk(); });
        edits_[static_cast<std::size_t>(i)] = edit;
        auto* label = new QLabel(QString::fromLatin1(field.label));
        label->setBuddy(edit);
        auto* limits = new QLabel(limitsText(field));
        limits->setObjectName(QString::fromLatin1(field.name) + QStringLiteral("-limits"));
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        fields->addWidget(limits, row, 2);
    }
    // In the enums' order, so an item's index is its value.
    target_ = choice("target", {"Nearest", "Most Isolated", "Flock Centre", "Picked Flyer"});
    pursuit_ = choice("pursuit", {"Direct Pursuit", "Proportional Navigation"});
    reaction_ = choice("reaction", {"Turn Away", "Zig-Zag", "Dive", "Move to Centre"});
    const std::pair<const char*, QComboBox*> choices[] = {
        {"Target", target_}, {"Pursuit", pursuit_}, {"Prey Reaction", reaction_}};
    // Goes on from the row after the last number; each box spans the edit and limits columns.
    for (const auto& [text, box] : choices) {
        auto* label = new QLabel(QString::fromLatin1(text));
        label->setBuddy(box);
        fields->addWidget(label, row, 0);
        fields->addWidget(box, row, 1, 1, 2);
        ++row;
    }
    removeCaught_ = new QCheckBox(QStringLiteral("Remove Caught Flyers"));
    removeCaught_->setObjectName(QStringLiteral("remove-caught"));
    fields->addWidget(removeCaught_, row, 0, 1, 3);

    ok_ = new QPushButton(QStringLiteral("OK"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    auto* defaults = new QPushButton(QStringLiteral("&Defaults"));
    connect(ok_, &QPushButton::clicked, this, [this] { store(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Puts a default-constructed HuntSettings into the widgets only; settings_ changes when OK is
    // clicked.
    connect(defaults, &QPushButton::clicked, this, [this] { showValues(HuntSettings{}); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(fontMetrics().height());
    layout->addLayout(spacedRow({ok_, cancel, defaults}));
    // Holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Comes last because it touches every edit, box and button made above.
    showValues(settings);
}

void PredatorSettingsDialog::showValues(const HuntSettings& values) {
    for (int i = 0; i < kFieldCount; ++i) {
        const HuntField& field = kHuntFields[static_cast<std::size_t>(i)];
        edits_[static_cast<std::size_t>(i)]->setText(numberText(values.*field.member));
    }
    target_->setCurrentIndex(static_cast<int>(values.target));
    pursuit_->setCurrentIndex(static_cast<int>(values.pursuit));
    reaction_->setCurrentIndex(static_cast<int>(values.reaction));
    removeCaught_->setChecked(values.removeCaught);
    // setText signals only a text that differs, so refilling with the same values would not run
    // enableOk by itself. The runs during the loop may see edits not yet filled; this one sees
    // them all.
    enableOk();
}

void PredatorSettingsDialog::enableOk() {
    // One edit that is empty, half typed or beyond its limits is enough to disable OK, and a
    // disabled default button ignores Enter too.
    ok_->setEnabled(std::all_of(edits_.begin(), edits_.end(),
                                [](const QLineEdit* edit) { return edit->hasAcceptableInput(); }));
}

void PredatorSettingsDialog::store() {
    HuntSettings typed = *settings_;  // what the dialog does not show stays as it was
    for (int i = 0; i < kFieldCount; ++i) {
        const HuntField& field = kHuntFields[static_cast<std::size_t>(i)];
        typed.*field.member =
            readDialogNumber(edits_[static_cast<std::size_t>(i)]->text().toStdString());
    }
    // Reverses the casts in showValues: item 2, "Flock Centre", becomes the TargetChoice of value
    // 2. Reordering the items or the enum alone would store the wrong choice.
    typed.target = static_cast<TargetChoice>(target_->currentIndex());
    typed.pursuit = static_cast<PursuitLaw>(pursuit_->currentIndex());
    typed.reaction = static_cast<PreyReaction>(reaction_->currentIndex());
    typed.removeCaught = removeCaught_->isChecked();
    *settings_ = typed;
    // Closes only after the settings are written, so a caller told of the acceptance already finds
    // the new values.
    accept();
}

}  // namespace volarium
