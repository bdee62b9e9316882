#include "app/flock_app.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/main_win.h"
#include "gfx/gl_scene_renderer.h"
#include "headless/headless_options.h"
#include "platform/exit_signals.h"
#include "platform/heap_tuning.h"
#include "platform/xrandr_display_switch.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

struct DesktopOptions {
    HeadlessOptions scene;  ///< the scene options the window shares with the headless mode
    bool quitAfterFrames = false;
    std::string screenshot;
    std::string error;
};

DesktopOptions parse(std::vector<std::string> args) {
    DesktopOptions o;
    // --screenshot is the window's own; the rest reads like a headless command line.
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (*it == "--screenshot") {
            if (it + 1 == args.end()) {
                o.error = "--screenshot needs a file name";
                return o;
            }
            o.screenshot = *(it + 1);
            args.erase(it, it + 2);
            break;
        }
    }
    for (const std::string& a : args) {
        for (const char* headlessOnly : {"--dt", "--save", "--stats"}) {
            if (a == headlessOnly || a.rfind(std::string(headlessOnly) + "=", 0) == 0) {
                o.error = std::string(headlessOnly) + " only works with --headless";
                return o;
            }
        }
        if (a == "--frames" || a.rfind("--frames=", 0) == 0) {
            o.quitAfterFrames = true;
        }
    }
    ParsedOptions parsed = parseHeadlessOptions(args);
    o.scene = parsed.options;
    o.error = parsed.error;
    if (o.error.empty() && o.quitAfterFrames && o.scene.frames < 1) {
        o.error = "--frames: the window needs 1 frame or more";
    }
    if (o.error.empty() && o.scene.flyers > Simulation::kMaxFlyers) {
        o.error = "--flyers: the window flies at most 200 flyers; more need --headless";
    }
    return o;
}

/// Prints the frame rate line of --frames and saves the screenshot.
void reportFrames(const DesktopOptions& options, MainWin& window, long long frames,
                  double seconds) {
    if (!options.screenshot.empty() &&
        !window.grab().save(QString::fromStdString(options.screenshot))) {
        std::cerr << "volarium: cannot save the screenshot to " << options.screenshot << "\n";
    }
    std::printf("frames %lld, seconds %.3f, frames per second %.1f\n", frames, seconds,
                static_cast<double>(frames) / seconds);
    std::fflush(stdout);
}

}  // namespace

int runDesktop(int argc, char** argv, const std::vector<std::string>& args) {
    DesktopOptions options = parse(args);
    if (!options.error.empty()) {
        std::cerr << "volarium: " << options.error << "\n";
        return 2;
    }
    if (options.scene.help) {
        std::cout << headlessUsage();
        return 0;
    }
    const auto launched = std::chrono::steady_clock::now();
    keepHeapForFrames();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Volarium"));

    SteadyTickSource ticks;
    GlSceneRenderer renderer;
    Simulation doc(ticks, renderer);
    const HeadlessOptions& scene = options.scene;
    applySceneOptions(options.scene, doc);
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
            if (const FileResult ready = applyOptionsAfterSetUp(scene, doc, ExtraRecords::Unused);
                !ready.ok) {
                std::cerr << "volarium: " << ready.error << "\n";
                exitCode = 1;
                QApplication::exit(exitCode);
                return;
            }
            start = std::chrono::steady_clock::now();
            if (options.quitAfterFrames) {
                std::printf("first frame after %.3f seconds\n",
                            std::chrono::duration<double>(start - launched).count());
            }
        }
        window.idlePass();
        if (options.quitAfterFrames && ++frames == options.scene.frames) {
            reportFrames(options, window, frames,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                             .count());
            QApplication::quit();
        }
    });
    idle.start();
    const int code = QApplication::exec();
    return exitCode != 0 ? exitCode : code;
}

}  // namespace volarium
