/*
 * Lets the user type a colour as three numbers, and keeps the stored colour, the edits and the
 * accepted flag in step. setColour stores a colour and writes it to the edits; set takes the
 * opposite path, parsing and clamping the text before handing it back to setColour. The flag
 * records which way the last run ended, so it is read after the dialog closes.
 */
#include "ui/colour_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/dialog_number.h"
#include "ui/widget_rows.h"

namespace volarium {

namespace {

constexpr std::array<const char*, 3> kLabels{
    "Red Component (0.0 - 1.0)", "Green Component (0.0 - 1.0)", "Blue Component (0.0 - 1.0)"};
constexpr int kFirstEditId = 40112;

// Edit i shows and fills member i, so this order has to match kLabels.
constexpr std::array<float Point3::*, 3> kComponents{&Point3::x, &Point3::y, &Point3::z};

}  // namespace

ColourDialog::ColourDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);

    // The edits are 40 dialog units wide, 10 average characters of the dialog's font.
    const int editWidth = fontMetrics().averageCharWidth() * 10;
    auto* fields = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("edit%1").arg(kFirstEditId + i));
        edit->setFixedWidth(editWidth);
        edits_[i] = edit;
        auto* label = new QLabel(QString::fromLatin1(kLabels[i]));
        label->setBuddy(edit);
        fields->addWidget(label, i, 0);
        fields->addWidget(edit, i, 1);
    }

    auto* set = new QPushButton(QStringLiteral("&Set"));
    set->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    connect(set, &QPushButton::clicked, this, [this] { this->set(); });
    connect(cancel, &QPushButton::clicked, this, &ColourDialog::reject);
    QHBoxLayout* buttons = spacedRow({set, cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(fontMetrics().height());
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed frame, like any modal box

    // Writes to all three edits, so it has to come after the loop that creates them.
    setColour(colour_);
}

void ColourDialog::setColour(const Point3& colour) {
    colour_ = colour;
    for (int i = 0; i < 3; ++i) {
        edits_[i]->setText(QString::fromStdString(dialogNumberText(colour.*kComponents[i])));
    }
}

void ColourDialog::reject() {
    accepted_ = false;  // a second run that is cancelled must not report the first one's Set
    QDialog::reject();
}

void ColourDialog::set() {
    Point3 typed;
    for (int i = 0; i < 3; ++i) {
        // Out-of-range input is pulled to the nearer end: 1.5 is stored as 1.0 and -0.2 as 0.0.
        typed.*kComponents[i] =
            std::clamp(readDialogNumber(edits_[i]->text().toStdString()), 0.0f, 1.0f);
    }
    // Puts the clamped numbers back in the edits too, so a later run starts from what was stored.
    setColour(typed);
    // Set before accept(), which ends the run, so whoever reacts to the closing already reads the
    // new flag.
    accepted_ = true;
    accept();
}

}  // namespace volarium
