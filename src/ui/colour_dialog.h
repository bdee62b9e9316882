#pragma once

#include <QDialog>
#include <array>

#include "base/point3.h"

class QLineEdit;

namespace volarium {

/// The modal colour dialog: three edits for red, green and blue between 0.0 and 1.0. Set (also
/// Enter) reads them, clamped, and closes; Cancel, Esc and the close box leave the colour as it
/// was. The caller gives the caption, sets the starting colour, runs exec() and then asks
/// isAccepted() before taking colour().
class ColourDialog : public QDialog {
public:
    explicit ColourDialog(const QString& caption, QWidget* parent = nullptr);

    /// The colour, red, green and blue in x, y and z; (0, 0, 0) until set.
    Point3 colour() const { return colour_; }
    /// Also shows the colour in the edits, one decimal each.
    void setColour(const Point3& colour);
    /// True only when the dialog last ended through Set.
    bool isAccepted() const { return accepted_; }

    /// The edit of component `index`: 0 red, 1 green, 2 blue; named "edit40112" to "edit40114".
    QLineEdit* edit(int index) const { return edits_.at(index); }

    void reject() override;

private:
    void set();

    Point3 colour_;
    bool accepted_ = false;
    std::array<QLineEdit*, 3> edits_{};
};

}  // namespace volarium
