#include "app/flock_app.h"

#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/main_win.h"
#include "gfx/gl_scene_renderer.h"
#include "platform/exit_signals.h"
#include "platform/heap_tuning.h"
#include "platform/xrandr_display_switch.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

/// Prints the frame rate line of --frames and saves the screenshot.
void reportFrames(const RunOptions& options, MainWin& window, long long frames, double seconds) {
    if (!options.screenshotPath.empty() &&
        !window.grab().save(QString::fromStdString(options.screenshotPath))) {
        std::cerr << "volarium: cannot save the screenshot to " << options.screenshotPath << "\n";
    }
    std::printf("frames %lld, seconds %.3f, frames per second %.1f\n", frames, seconds,
                static_cast<double>(frames) / seconds);
    std::fflush(stdout);
}

}  // namespace

int runDesktop(int argc, char** argv, RunOptions options) {
    const auto launched = std::chrono::steady_clock::now();
    keepHeapForFrames();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Volarium"));
    QApplication::setDesktopFileName(QStringLiteral(VOLARIUM_APP_ID));

    SteadyTickSource ticks;
    GlSceneRenderer renderer;
    Simulation doc(ticks, renderer);
    applySceneOptions(options, doc);
    MainWin window(doc, renderer, ticks, std::make_unique<XRandrDisplaySwitch>());

    // Ctrl+C and SIGTERM end the program from its own loop, so the display comes back.
    const int signalPipe = catchExitSignals();
    QSocketNotifier exitSignals(signalPipe, QSocketNotifier::Read);
    exitSignals.setEnabled(signalPipe >= 0);
    QObject::connect(&exitSignals, &QSocketNotifier::activated, [signalPipe] {
        char signal = 0;
        if (read(signalPipe, &signal, 1) != 1) {
            return;
        }
        restoreAllDisplays();
        QApplication::exit(128 + signal);  // as the shell reports a death by that signal
    });

    window.show();

    int exitCode = 0;
    bool sceneReady = false;
    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    QTimer idle;
    idle.setInterval(0);
    QObject::connect(&idle, &QTimer::timeout, [&] {
        // The first paint of the 3-D view sets up the scene; the frame loop starts after it.
        if (!doc.isSetUp()) {
            return;
        }
        if (!sceneReady) {
            sceneReady = true;
            if (const FileResult ready = applyOptionsAfterSetUp(options, doc, ExtraRecords::Unused);
                !ready.ok) {
                std::cerr << "volarium: " << ready.error << "\n";
                exitCode = 1;
                QApplication::exit(exitCode);
                return;
            }
            start = std::chrono::steady_clock::now();
            if (options.framesGiven) {
                std::printf("first frame after %.3f seconds\n",
                            std::chrono::duration<double>(start - launched).count());
            }
        }
        window.idlePass();
        if (options.framesGiven && ++frames == options.frames) {
            reportFrames(
                options, window, frames,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            QApplication::quit();
        }
    });
    idle.start();
    const int code = QApplication::exec();
    return exitCode != 0 ? exitCode : code;
}

}  // namespace volarium
