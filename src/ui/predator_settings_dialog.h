#pragma once

#include <QDialog>
#include <array>

#include "sim/hunt_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace volarium {

/// The modal Predator Settings dialog: an edit for each of the hunt's numbers, its limits and unit
/// beside it, and a choice of target, pursuit and the prey's reaction, and whether a caught flyer
/// leaves the flock. An edit refuses text that no number could start with, and OK stays greyed out
/// while any edit holds no number within its limits; OK stores them all at once and closes;
/// Defaults only refills the controls; Cancel, Esc and the close box store nothing.
class PredatorSettingsDialog : public QDialog {
public:
    static constexpr int kFieldCount = static_cast<int>(kHuntFields.size());

    /// Shows `settings`, which OK writes; they must outlive the dialog.
    explicit PredatorSettingsDialog(HuntSettings& settings, QWidget* parent = nullptr);

    /// The edit of kHuntFields[index]; its object name is the field's word ("predator-speed"), and
    /// the label of its limits and unit beside it is "predator-speed-limits".
    QLineEdit* edit(int index) const { return edits_.at(static_cast<std::size_t>(index)); }
    /// The choices, in their enums' order; named "target", "pursuit" and "reaction".
    QComboBox* targetChoice() const { return target_; }
    QComboBox* pursuitChoice() const { return pursuit_; }
    QComboBox* reactionChoice() const { return reaction_; }
    /// "Remove Caught Flyers", named "remove-caught".
    QCheckBox* removeCaughtBox() const { return removeCaught_; }

private:
    void showValues(const HuntSettings& values);
    /// OK only while every edit holds a number within its limits.
    void enableOk();
    void store();

    HuntSettings* settings_;
    std::array<QLineEdit*, kFieldCount> edits_{};
    QComboBox* target_;
    QComboBox* pursuit_;
    QComboBox* reaction_;
    QCheckBox* removeCaught_;
    QPushButton* ok_;
};

}  // namespace volarium
