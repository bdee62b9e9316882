#include "ui/predator_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "ui/dialog_number.h"
#include "ui/widget_rows.h"

namespace volarium {

namespace {

/// The shortest text that reads back as `value`: settings such as a quarter-second alarm delay
/// would change if shown to one decimal and stored again by an OK.
QString numberText(float value) {
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(r.ptr - buffer));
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
        edits_[static_cast<std::size_t>(i)] = edit;
        auto* label = new QLabel(QString::fromLatin1(field.label));
        label->setBuddy(edit);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        fields->addWidget(new QLabel(QString::fromLatin1(field.unit)), row, 2);
    }
    // In the enums' order, so an item's index is its value.
    target_ = choice("target", {"Nearest", "Most Isolated", "Flock Centre", "Picked Flyer"});
    pursuit_ = choice("pursuit", {"Direct Pursuit", "Proportional Navigation"});
    reaction_ = choice("reaction", {"Turn Away", "Zig-Zag", "Dive", "Move to Centre"});
    const std::pair<const char*, QComboBox*> choices[] = {
        {"Target", target_}, {"Pursuit", pursuit_}, {"Prey Reaction", reaction_}};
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

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    auto* defaults = new QPushButton(QStringLiteral("&Defaults"));
    connect(ok, &QPushButton::clicked, this, [this] { store(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this, [this] { showValues(HuntSettings{}); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(fontMetrics().height());
    layout->addLayout(spacedRow({ok, cancel, defaults}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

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
}

void PredatorSettingsDialog::store() {
    HuntSettings typed = *settings_;  // what the dialog does not show stays as it was
    for (int i = 0; i < kFieldCount; ++i) {
        const HuntField& field = kHuntFields[static_cast<std::size_t>(i)];
        const float value =
            readDialogNumber(edits_[static_cast<std::size_t>(i)]->text().toStdString());
        typed.*field.member = std::clamp(value, field.lowest, field.highest);
    }
    typed.target = static_cast<TargetChoice>(target_->currentIndex());
    typed.pursuit = static_cast<PursuitLaw>(pursuit_->currentIndex());
    typed.reaction = static_cast<PreyReaction>(reaction_->currentIndex());
    typed.removeCaught = removeCaught_->isChecked();
    *settings_ = typed;
    accept();
}

}  // namespace volarium
