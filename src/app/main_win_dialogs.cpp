// The commands that open a dialog: configurations, flight attributes, predator settings,
// colours, the full-screen mode and About. Each one either keeps the render thread drawing behind
// its dialog or pauses the simulation while it is open.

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
#include "ui/predator_settings_dialog.h"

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

void MainWin::loadConfiguration() {
    withRenderThread([this] { loadConfigurationFile(); });
}

void MainWin::saveConfiguration() {
    withRenderThread([this] { saveConfigurationFile(); });
}

void MainWin::chooseFlyerColour() {
    if (fullScreen_) {
        return;  // no dialog over a full screen
    }
    paused([this] {
        Point3 colour = viewSettings_.flyerRgb;
        if (chooseColour(QStringLiteral("Flyer Colour Selection"), colour)) {
            viewSettings_.flyerColour = FlyerColourChoice::Custom;
            viewSettings_.flyerRgb = colour;
        }
    });
}

void MainWin::editFlyerAttributes() {
    if (fullScreen_) {
        return;
    }
    withRenderThread([this] { AttributesDialog(doc_->attributes(), this).exec(); });
}

void MainWin::editPredatorSettings() {
    if (fullScreen_) {
        return;
    }
    // The hunt reads its settings every frame; OK stores them on this thread, between two of the
    // render thread's frames, so the next frame hunts by them.
    withRenderThread([this] { PredatorSettingsDialog(doc_->hunt().settings(), this).exec(); });
}

void MainWin::selectDisplayMode() {
    if (fullScreen_) {
        return;
    }
    withRenderThread([this] {
        DisplayModeDialog dialog(*displayModes_, fullScreenMode_, this);
        dialog.exec();
        if (dialog.activated()) {
            enterFullScreen();  // waits for the render thread, then switches
        }
    });
}

void MainWin::chooseBackgroundColour() {
    if (fullScreen_) {
        return;
    }
    paused([this] {
        Point3 colour = viewSettings_.backgroundColour;
        if (chooseColour(QStringLiteral("Background Colour Selection"), colour)) {
            viewSettings_.backgroundColour = colour;  // the view clears to it from its next frame
        }
    });
}

void MainWin::showAbout() {
    if (fullScreen_) {
        return;
    }
    paused([this] { AboutDialog(this).exec(); });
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

void MainWin::loadConfigurationFile() {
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

void MainWin::saveConfigurationFile() {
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
