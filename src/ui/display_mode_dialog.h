#pragma once

#include <QDialog>
#include <vector>

#include "platform/display_mode.h"

class QComboBox;

namespace volarium {

/// Lets the user choose the resolution used for full screen: lists the 32-bit modes of the
/// primary display, smallest first, with the frame's current choice preselected. Set Default
/// stores the selected mode; Activate stores it and asks for full screen, which the caller then
/// enters (see `activated`). Cancel, Esc and the close box change nothing.
///
/// When no mode can be listed the dialog says so, only Cancel is enabled, and the frame's mode
/// is left as it was.
class DisplayModeDialog : public QDialog {
public:
    /// Lists the modes `source` reports now; Set Default and Activate write the chosen one into
    /// `fullScreenMode`, which must outlive the dialog.
    DisplayModeDialog(const DisplayModeSource& source, DisplayMode& fullScreenMode,
                      QWidget* parent = nullptr);

    /// Activate closed the dialog: the caller should switch to full screen at the stored mode.
    bool activated() const { return activated_; }

    /// The modes the list shows, in list order.
    const std::vector<DisplayMode>& listedModes() const { return modes_; }

private:
    /// Stores the selected mode; false, storing nothing, when nothing is selected.
    bool storeSelection();

    DisplayMode* fullScreenMode_;
    std::vector<DisplayMode> modes_;
    QComboBox* list_;
    bool activated_ = false;
};

}  // namespace volarium
