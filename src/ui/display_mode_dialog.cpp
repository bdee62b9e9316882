/*
 * Offers the display modes a source reports in a drop-down list and writes the chosen one through
 * a pointer to the caller's DisplayMode. The constructor fills modes_ and then the list in the
 * same order, so a list index is also an index into modes_, which storeSelection relies on. Set
 * Default and Activate both close with accept, so the caller tells them apart by activated(), not
 * by the dialog's result.
 */
#include "ui/display_mode_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace volarium {

DisplayModeDialog::DisplayModeDialog(const DisplayModeSource& source, DisplayMode& fullScreenMode,
                                     QWidget* parent)
    : QDialog(parent), fullScreenMode_(&fullScreenMode) {
    setWindowTitle(QStringLiteral("Full Screen Display Mode Selection"));

    // Enumerated afresh on every opening; an earlier choice is found again by value.
    modes_ = fullScreenModes(source.reportedModes());

    auto* prompt = new QLabel(QStringLiteral("Please Select The Display Mode:"));
    list_ = new QComboBox;
    list_->setObjectName(QStringLiteral("modeList"));
    // Keeps the list as wide as the prompt even when it has no items to size itself by.
    list_->setMinimumWidth(prompt->sizeHint().width());
    for (const DisplayMode& mode : modes_) {
        list_->addItem(QString::fromStdString(modeText(mode)));
    }

    auto* activate = new QPushButton(QStringLiteral("&Activate"));
    activate->setObjectName(QStringLiteral("activate"));
    auto* setDefault = new QPushButton(QStringLiteral("Set &Default"));
    setDefault->setObjectName(QStringLiteral("setDefault"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(setDefault, &QPushButton::clicked, this, [this] {
        storeSelection();
        accept();
    });
    // The flag takes storeSelection's result, so full screen is asked for only when a mode was
    // really stored.
    connect(activate, &QPushButton::clicked, this, [this] {
        activated_ = storeSelection();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* column = new QVBoxLayout;
    column->addWidget(prompt);
    column->addWidget(list_);
    if (modes_.empty()) {
        auto* noModes = new QLabel(QStringLiteral("No 32-bit display modes were found."));
        noModes->setObjectName(QStringLiteral("noModes"));
        column->addWidget(noModes);
    }
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addLayout(column);
    centred->addStretch();

    // Three buttons of one width, evenly spaced along the bottom.
    int buttonWidth = 0;
    // The widest size hint wins: hints of 70, 95 and 75 give all three buttons at least 95.
    for (const QPushButton* b : {activate, setDefault, cancel}) {
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch();
    for (QPushButton* b : {activate, setDefault, cancel}) {
        b->setMinimumWidth(buttonWidth);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    // Installing the outer layout on the dialog makes it the parent of the widgets created above
    // without one, so it deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 28, 36, 20);
    layout->addLayout(centred);
    layout->addStretch();
    layout->addSpacing(24);
    layout->addLayout(buttons);

    if (modes_.empty()) {
        // Nothing to choose: the frame keeps its mode, and Enter means Cancel.
        list_->setEnabled(false);
        activate->setEnabled(false);
        setDefault->setEnabled(false);
        cancel->setDefault(true);
        cancel->setFocus();
    } else {
        // Must follow the filling of the list, since an index without an item cannot be selected.
        list_->setCurrentIndex(static_cast<int>(preselectedIndex(modes_, fullScreenMode)));
        activate->setDefault(true);
        list_->setFocus();
    }
}

bool DisplayModeDialog::storeSelection() {
    const int selected = list_->currentIndex();
    // A combo box with no current item reports -1; the sign is tested before the cast to an
    // unsigned index.
    if (selected < 0 || static_cast<std::size_t>(selected) >= modes_.size()) {
        return false;
    }
    *fullScreenMode_ = modes_[static_cast<std::size_t>(selected)];
    return true;
}

}  // namespace volarium
