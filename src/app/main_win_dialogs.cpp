// The commands that open a dialog: configurations, flight attributes, colours, the full-screen
// mode and About. Each one either keeps the render thread drawing behind its dialog or pauses
// the simulation while it is open.

#include <QFileDialog>
#include <QMessageBox>

#include "app/main_win.h"
#include "config/config_file.h"
#include "config/config_file_name.h"
#include "config/flock_capture.h"
#include "config/load_configuration.h"
#include "sim/simulation.h"
#include "ui/about_dialog.h"
#include "ui/attributes_dialog.h"
#include "ui/colour_dialog.h"
#include "ui/control_panel.h"
#include "ui/display_mode_dialog.h"

namespace volarium {

namespace {

const QString kConfigurationFilter = QStringLiteral("Configuration Files (*.ini)");

/// The file dialog for configurations; Qt's own where a native one cannot be driven.
QString chooseConfigurationFile(QWidget* parent, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(kConfigurationFilter);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);  // saving replaces without asking
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

template <typename Dialog>
void MainWin::withRenderThread(Dialog&& showDialog) {
    FrameLoop::ModalGuard guard(loop_);
    startRenderThread();
    showDialog();
    flags_.keepRendering = false;
}

template <typename Dialog>
void MainWin::paused(Dialog&& showDialog) {
    FrameLoop::ModalGuard guard(loop_);
    flags_.keepRendering = false;
    {
        const SimulationPause pause(*doc_);
        panel_->showRunState();
        showDialog();
    }
    panel_->showRunState();
    setFocus();
}

bool MainWin::runDialogCommand(int id) {
    switch (id) {
        case 40010:
            withRenderThread([this] { loadConfiguration(); });
            return true;
        case 40011:
            withRenderThread([this] { saveConfiguration(); });
            return true;
        default:
            break;
    }
    const bool dialogCommand =
        id == 40058 || id == 40088 || id == 40091 || id == 40095 || id == 40099;
    if (!dialogCommand) {
        return false;
    }
    if (fullScreen_) {
        return true;  // no dialog over a full screen
    }
    switch (id) {
        case 40058:
            paused([this] {
                Point3 colour = doc_->flyerColour();
                if (chooseColour(QStringLiteral("Flyer Colour Selection"), colour)) {
                    doc_->setFlyerColourChoice(3);
                    doc_->setFlyerColour(colour);
                }
                doc_->recolourFlyers();
            });
            break;
        case 40088:
            withRenderThread([this] { AttributesDialog(doc_->attributes(), this).exec(); });
            break;
        case 40091:
            withRenderThread([this] {
                DisplayModeDialog dialog(*displayModes_, fullScreenMode_, this);
                dialog.exec();
                if (dialog.activated()) {
                    enterFullScreen();  // waits for the render thread, then switches
                }
            });
            break;
        case 40095:
            paused([this] {
                Point3 colour = doc_->backgroundColour();
                if (chooseColour(QStringLiteral("Background Colour Selection"), colour)) {
                    doc_->setBackgroundColour(colour);  // the view clears to it from its next frame
                }
            });
            break;
        case 40099:
            paused([this] { AboutDialog(this).exec(); });
            break;
        default:
            break;
    }
    return true;
}

bool MainWin::chooseColour(const QString& caption, Point3& colour) {
    ColourDialog dialog(caption, this);
    dialog.setColour(colour);
    dialog.exec();
    if (dialog.isAccepted()) {
        colour = dialog.colour();
    }
    return dialog.isAccepted();
}

void MainWin::loadConfiguration() {
    const QString path = chooseConfigurationFile(this, QFileDialog::AcceptOpen);
    if (path.isEmpty()) {
        return;
    }
    // Read whole before anything is applied: a bad file changes nothing.
    const FileResult loaded = volarium::loadConfiguration(path.toStdString(), *doc_);
    if (!loaded.ok) {
        QMessageBox::critical(this, QStringLiteral("Error"), QString::fromStdString(loaded.error));
    }
}

void MainWin::saveConfiguration() {
    // The file holds the flock as it was when the command came, whatever flies meanwhile.
    const FlockConfiguration snapshot = captureFlock(*doc_);
    const QString path = chooseConfigurationFile(this, QFileDialog::AcceptSave);
    if (path.isEmpty()) {
        return;
    }
    const FileResult saved =
        writeConfiguration(snapshot, configurationFileName(path.toStdString()));
    if (!saved.ok) {
        QMessageBox::critical(this, QStringLiteral("Error"), QString::fromStdString(saved.error));
    }
}

}  // namespace volarium
