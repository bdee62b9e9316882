#include "app/flock_app.h"

#include <QApplication>
#include <QTimer>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/frame_loop.h"
#include "app/main_win.h"
#include "gfx/gl_scene_renderer.h"
#include "platform/heap_tuning.h"
#include "sim/simulation.h"
#include "ui/view_gl.h"

namespace volarium {

namespace {

struct DesktopOptions {
    long long frames = 0;  ///< 0: run until closed
    std::string screenshot;
    std::string error;
};

DesktopOptions parse(const std::vector<std::string>& args) {
    DesktopOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--frames" && hasValue) {
            const std::string& v = args[++i];
            const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), o.frames);
            if (ec != std::errc() || ptr != v.data() + v.size() || o.frames < 1) {
                o.error = "--frames: '" + v + "' is not a whole number of 1 or more";
            }
        } else if (a == "--screenshot" && hasValue) {
            o.screenshot = args[++i];
        } else {
            o.error = "unknown option '" + a +
                      "' (the window takes --frames N and --screenshot "
                      "FILE.png; --headless --help lists the rest)";
        }
        if (!o.error.empty()) {
            break;
        }
    }
    return o;
}

}  // namespace

int runDesktop(int argc, char** argv, const std::vector<std::string>& args) {
    const DesktopOptions options = parse(args);
    if (!options.error.empty()) {
        std::cerr << "volarium: " << options.error << "\n";
        return 2;
    }
    keepHeapForFrames();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Volarium"));

    SteadyTickSource ticks;
    GlSceneRenderer renderer;
    Simulation doc(ticks, renderer);
    RenderFlags flags;
    MainWin window(doc, renderer, ticks, flags);
    FrameLoop loop(flags, doc,
                   {{},
                    {},
                    [&window] { window.paintViews(); },
                    [&window] { window.view().updateHoverFromCursor(); },
                    [&window] { window.close(); }});
    window.show();

    long long frames = 0;
    auto start = std::chrono::steady_clock::now();
    QTimer idle;
    idle.setInterval(0);
    QObject::connect(&idle, &QTimer::timeout, [&] {
        // The first paint of the 3-D view sets up the scene; the frame loop starts after it.
        if (!doc.isSetUp()) {
            start = std::chrono::steady_clock::now();
            return;
        }
        loop.idlePass();
        if (options.frames > 0 && ++frames == options.frames) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!options.screenshot.empty() &&
                !window.grab().save(QString::fromStdString(options.screenshot))) {
                std::cerr << "volarium: cannot save the screenshot to " << options.screenshot
                          << "\n";
            }
            std::printf("frames %lld, seconds %.3f, frames per second %.1f\n", frames, seconds,
                        static_cast<double>(frames) / seconds);
            std::fflush(stdout);
            QApplication::quit();
        }
    });
    idle.start();
    return QApplication::exec();
}

}  // namespace volarium
