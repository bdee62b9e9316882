#include "app/flock_app.h"

#include <unistd.h>
#include <QApplication>
#include <QBuffer>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/main_win.h"
#include "camera/camera_control.h"
#include "camera/camera_start.h"
#include "files/atomic_write.h"
#include "headless/stop_signals.h"
#include "platform/exit_signals.h"
#include "platform/heap_tuning.h"
#include "platform/xrandr_display_switch.h"
#include "sim/simulation.h"
#include "ui/control_panel.h"
#include "ui/view_gl.h"

namespace volarium {

namespace {

/// The window as a PNG picture, written at `path` as every output is.
FileResult saveScreenshot(MainWin& window, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!window.grab().save(&buffer, "PNG")) {
        return {false, path + ": " + std::string(kCannotSaveScreenshot) + ": the window drew none"};
    }
    return writeFile(path, std::string_view(bytes.constData(), bytes.size()),
                     kCannotSaveScreenshot);
}

/// Saves the screenshot and prints the frame rate line of --frames; false when the screenshot
/// could not be saved, which is said.
bool reportFrames(const RunOptions& options, MainWin& window, long long frames, double seconds) {
    if (!options.screenshotPath.empty()) {
        if (const FileResult saved = saveScreenshot(window, options.screenshotPath); !saved.ok) {
            std::cerr << "volarium: " << saved.error << "\n";
            return false;
        }
    }
    std::printf("frames %lld, seconds %.3f, frames per second %.1f\n", frames, seconds,
                static_cast<double>(frames) / seconds);
    std::fflush(stdout);
    return true;
}

/// Ends the program from its own loop on Ctrl+C and SIGTERM, so that a display whose resolution
/// full screen changed comes back.
class ExitOnSignals {
public:
    ExitOnSignals() : pipe_(catchExitSignals()), notifier_(pipe_, QSocketNotifier::Read) {
        notifier_.setEnabled(pipe_ >= 0);
        releaseStopSignals();  // one held back since the start arrives now, on the pipe
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] {
            char signal = 0;
            if (read(pipe_, &signal, 1) != 1) {
                return;
            }
            restoreAllDisplays();
            QApplication::exit(128 + signal);  // as the shell reports a death by that signal
        });
    }

private:
    int pipe_;
    QSocketNotifier notifier_;
};

/// Drives the window's idle passes from a zero-interval timer. The first paint of the 3-D view
/// sets up the scene; the options that need it (the landscape, --load) follow, then the passes.
/// With --frames it quits after that many and reports the rate.
class IdleLoop {
public:
    IdleLoop(const RunOptions& options, Simulation& doc, MainWin& window,
             std::chrono::steady_clock::time_point launched)
        : options_(&options), doc_(&doc), window_(&window), launched_(launched) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { pass(); });
        timer_.start();
    }
    /// 1 when the options could not be applied after set-up or the screenshot not saved, else 0.
    int exitCode() const { return exitCode_; }

private:
    void pass() {
        if (!doc_->isSetUp() || (!sceneReady_ && !finishSetUp())) {
            return;
        }
        // An orbit turns on the wall clock, as everything in the window moves.
        window_->cameraControl().turnOrbit(secondsSince(start_));
        window_->idlePass();
        if (options_->framesGiven && ++frames_ == options_->frames) {
            if (!reportFrames(*options_, *window_, frames_, secondsSince(start_))) {
                exitCode_ = 1;
            }
            QApplication::exit(exitCode_);
        }
    }

    /// Applies what waits for the scene; false, and the program ends, when that fails.
    bool finishSetUp() {
        sceneReady_ = true;
        if (const FileResult ready = applyOptionsAfterSetUp(*options_, *doc_, ExtraRecords::Unused);
            !ready.ok) {
            std::cerr << "volarium: " << ready.error << "\n";
            exitCode_ = 1;
            QApplication::exit(exitCode_);
            return false;
        }
        if (options_->showStatistics) {
            window_->toggleFlockStatistics();
        }
        startCamera(options_->camera, window_->cameraControl(), window_->view().camera());
        start_ = std::chrono::steady_clock::now();
        if (options_->framesGiven) {
            std::printf("first frame after %.3f seconds\n", secondsSince(launched_));
        }
        return true;
    }

    static double secondsSince(std::chrono::steady_clock::time_point then) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - then).count();
    }

    const RunOptions* options_;
    Simulation* doc_;
    MainWin* window_;
    std::chrono::steady_clock::time_point launched_;
    std::chrono::steady_clock::time_point start_;
    QTimer timer_;
    bool sceneReady_ = false;
    long long frames_ = 0;
    int exitCode_ = 0;
};

}  // namespace

int runDesktop(int argc, char** argv, RunOptions options) {
    const auto launched = std::chrono::steady_clock::now();
    // A screenshot that could not be saved is found before the first frame, as without a window.
    if (!options.screenshotPath.empty()) {
        if (const FileResult can = checkCanWrite(options.screenshotPath, kCannotSaveScreenshot);
            !can.ok) {
            std::cerr << "volarium: " << can.error << "\n";
            return 1;
        }
    }
    keepHeapForFrames();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Volarium"));
    QApplication::setDesktopFileName(QStringLiteral(VOLARIUM_APP_ID));

    SteadyTickSource ticks;
    Simulation doc(ticks);
    applySceneOptions(options, doc);
    MainWin window(doc, ticks, std::make_unique<XRandrDisplaySwitch>());
    window.setFlyerLimit(windowFlyerLimit(options));
    window.viewSettings().meshType = options.meshType;
    window.viewSettings().drawMode = options.drawMode;
    if (options.numbers) {
        window.viewSettings().numbering =
            *options.numbers ? NumberingMode::Full : NumberingMode::None;
    }
    const ExitOnSignals exitOnSignals;
    window.show();

    const IdleLoop loop(options, doc, window, launched);
    const int code = QApplication::exec();
    return loop.exitCode() != 0 ? loop.exitCode() : code;
}

}  // namespace volarium
