#include "ui/attributes_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "sim/flyer_attributes.h"
#include "ui/dialog_number.h"
#include "ui/widget_rows.h"

namespace volarium {

namespace {

/// The first five attributes make the left column, the rest the right.
constexpr int kLeftColumnRows = 5;
constexpr int kFirstEditId = 40102;

}  // namespace

AttributesDialog::AttributesDialog(FlyerAttributes& attributes, QWidget* parent)
    : QDialog(parent), attributes_(&attributes) {
    setWindowTitle(QStringLiteral("Flyer Attributes"));

    // The edits are 40 dialog units wide, 10 average characters of the dialog's font.
    const int editWidth = fontMetrics().averageCharWidth() * 10;
    auto* fields = new QGridLayout;
    fields->setColumnMinimumWidth(2, editWidth / 2);  // a gap between the two columns
    for (int i = 0; i < kFieldCount; ++i) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("edit%1").arg(kFirstEditId + i));
        edit->setFixedWidth(editWidth);
        edits_[i] = edit;
        auto* label = new QLabel(QString::fromLatin1(kAttributeFields[i].label));
        label->setBuddy(edit);
        const bool left = i < kLeftColumnRows;
        const int row = left ? i : i - kLeftColumnRows;
        const int column = left ? 0 : 3;
        fields->addWidget(label, row, column);
        fields->addWidget(edit, row, column + 1);
    }

    auto* set = new QPushButton(QStringLiteral("&Set"));
    set->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    auto* defaults = new QPushButton(QStringLiteral("&Defaults"));
    connect(set, &QPushButton::clicked, this, [this] { this->set(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(defaults, &QPushButton::clicked, this, [this] { showValues(FlyerAttributes{}); });
    QHBoxLayout* buttons = spacedRow({set, cancel, defaults});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(fontMetrics().height());
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed frame, like any modal box

    showValues(attributes);
}

void AttributesDialog::showValues(const FlyerAttributes& values) {
    for (int i = 0; i < kFieldCount; ++i) {
        edits_[i]->setText(
            QString::fromStdString(dialogNumberText(values.*kAttributeFields[i].member)));
    }
}

void AttributesDialog::set() {
    FlyerAttributes typed;
    for (int i = 0; i < kFieldCount; ++i) {
        typed.*kAttributeFields[i].member = readDialogNumber(edits_[i]->text().toStdString());
    }
    applyAttributeLimits(typed);  // every value in range, the minimum speed at most the maximum
    *attributes_ = typed;
    accept();
}

}  // namespace volarium
