#pragma once

#include <QDialog>
#include <array>

#include "sim/flyer_attributes.h"

class QLineEdit;

namespace volarium {

/// The modal Flyer Attributes dialog: nine edits for the flock's flight attributes. Set stores
/// all nine at once, each within its limits, and closes; Defaults only refills the edits; Cancel,
/// Esc and the close box store nothing.
class AttributesDialog : public QDialog {
public:
    static constexpr int kFieldCount = static_cast<int>(kAttributeFields.size());

    /// Shows `attributes`, which Set writes; they must outlive the dialog.
    explicit AttributesDialog(FlyerAttributes& attributes, QWidget* parent = nullptr);

    /// The edit of field `index` in the attributes' order, 0 (acceleration rate) to 8 (wing
    /// strokes per second); its object name is "edit40102" to "edit40110".
    QLineEdit* edit(int index) const { return edits_.at(index); }

private:
    void showValues(const FlyerAttributes& values);
    void set();

    FlyerAttributes* attributes_;
    std::array<QLineEdit*, kFieldCount> edits_{};
};

}  // namespace volarium
