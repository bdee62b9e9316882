#include "headless/headless_run.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "config/atomic_write.h"
#include "config/config_file.h"
#include "config/config_file_name.h"
#include "config/flock_capture.h"
#include "headless/flock_statistics.h"
#include "land/landscape.h"
#include "sim/recording_renderer.h"
#include "sim/simulation.h"

namespace volarium {

namespace {

/// Simulated time runs in nanoseconds.
constexpr std::int64_t kTicksPerSecond = 1'000'000'000;

std::string describeLandscape(const Landscape& land) {
    return describeLandscape(land.style(), land.drawSolid(), land.drawWireframe(), land.shading(),
                             land.structure(), land.animateSea());
}

}  // namespace

int runHeadless(RunOptions o, std::ostream& out, std::ostream& err) {
    ManualTickSource ticks(kTicksPerSecond);
    RecordingRenderer renderer(false);
    Simulation doc(ticks, renderer);
    doc.setErrorHandler(
        [&err](const std::string& message) { err << "volarium: " << message << "\n"; });
    applySceneOptions(o, doc);
    doc.setUpScene();
    if (const FileResult ready = applyOptionsAfterSetUp(o, doc, ExtraRecords::GrowTheFlock);
        !ready.ok) {
        err << "volarium: " << ready.error << "\n";
        return 1;
    }

    // A save that cannot be made is found now, not after the last frame.
    const std::string savePath = o.savePath.empty() ? "" : configurationFileName(o.savePath);
    if (!savePath.empty()) {
        if (const FileResult can = checkCanWrite(savePath); !can.ok) {
            err << "volarium: " << can.error << "\n";
            return 1;
        }
    }

    std::ofstream statsFile;
    std::ostream* stats = nullptr;
    if (o.statsPath == "-") {
        stats = &out;
    } else if (!o.statsPath.empty()) {
        statsFile.open(o.statsPath, std::ios::out | std::ios::trunc);
        if (!statsFile) {
            err << "volarium: cannot write statistics to " << o.statsPath << "\n";
            return 1;
        }
        stats = &statsFile;
    }
    if (stats != nullptr) {
        *stats << "# volarium --headless " << describeSettings(o) << " "
               << describeLandscape(*doc.landscape()) << "\n"
               << statisticsHeader() << "\n"
               << statisticsRow(0.0, measureFlock(doc)) << "\n";
    }

    const auto wallStart = std::chrono::steady_clock::now();
    std::int64_t lastRowSecond = 0;
    for (long long frame = 0; frame < o.frames; ++frame) {
        ticks.advanceSeconds(o.dt);
        // No frame rate is measured: the automatic cut guards a window's frame rate, and a run
        // on simulated time has none, so a long time step never reads as a slow machine.
        doc.idlePass(
            [&] {
                doc.drawScene();
                renderer.clearDrawn();
            },
            FrameRateUpkeep::None);
        const std::int64_t second = ticks.now() / kTicksPerSecond;
        if (stats != nullptr && second > lastRowSecond) {
            lastRowSecond = second;
            const double t = static_cast<double>(ticks.now()) / kTicksPerSecond;
            *stats << statisticsRow(t, measureFlock(doc)) << "\n";
        }
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (stats != nullptr) {
        stats->flush();
        if (!*stats) {
            err << "volarium: writing statistics to " << o.statsPath << " failed\n";
            return 1;
        }
    }
    if (!savePath.empty()) {
        const FileResult saved = writeConfiguration(captureFlock(doc), savePath);
        if (!saved.ok) {
            err << "volarium: " << saved.error << "\n";
            return 1;
        }
    }

    std::ostream& summary = stats == &out ? err : out;
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %lld, simulated seconds %.3f, wall seconds %.3f, milliseconds per frame "
                  "%.4f\n",
                  o.frames, static_cast<double>(ticks.now()) / kTicksPerSecond, wallSeconds,
                  o.frames > 0 ? wallSeconds * 1000.0 / static_cast<double>(o.frames) : 0.0);
    summary << line;
    return 0;
}

}  // namespace volarium
