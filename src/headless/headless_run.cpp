#include "headless/headless_run.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>

#include "headless/progress_bar.h"
#include "headless/run_outputs.h"
#include "headless/run_summary.h"
#include "land/landscape.h"
#include "sim/simulation.h"
#include "sim/windowless_flight.h"

namespace volarium {

namespace {

constexpr std::int64_t kTicksPerSecond = WindowlessFlight::kTicksPerSecond;

/// Flies `frames` frames of `dt` simulated seconds, calling afterFrame(frame) after each, until
/// it returns false; returns the wall seconds taken. The frames `pictures` films are recorded and
/// drawn as they are flown, and its still after the last.
template <typename AfterFrame>
double fly(WindowlessFlight& flight, long long frames, double dt, RunPictures* pictures,
           AfterFrame&& afterFrame) {
    const auto wallStart = std::chrono::steady_clock::now();
    const bool still = pictures != nullptr && pictures->wantsStill();
    FrameRecord record;
    bool goOn = true;
    for (long long frame = 1; frame <= frames && goOn; ++frame) {
        const bool filmed = pictures != nullptr && pictures->wants(frame);
        // The still keeps the lines the last frame's rules drew.
        if (filmed || (still && frame == frames)) {
            flight.frame(dt, record, [pictures, filmed] {
                if (filmed) {
                    pictures->placeCamera();
                }
            });
            if (filmed) {
                pictures->draw(frame, record);
            }
        } else {
            flight.frame(dt);
        }
        goOn = afterFrame(frame);
    }
    if (still && goOn) {
        flight.doc.recordStill(record);
        pictures->placeCamera();
        pictures->drawStill(record);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
}

/// "SIGTERM" for SIGTERM.
std::string signalName(int signal) {
    const char* abbreviation = sigabbrev_np(signal);
    return abbreviation != nullptr ? std::string("SIG") + abbreviation
                                   : "signal " + std::to_string(signal);
}

/// The line that ends every run.
void reportTimes(std::ostream& out, long long frames, double simulatedSeconds, double wallSeconds) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %lld, simulated seconds %.3f, wall seconds %.3f, milliseconds per frame "
                  "%.4f\n",
                  frames, simulatedSeconds, wallSeconds,
                  frames > 0 ? wallSeconds * 1000.0 / static_cast<double>(frames) : 0.0);
    out << line;
}

}  // namespace

int runHeadless(RunOptions o, std::ostream& out, std::ostream& err,
                const HeadlessEnvironment& environment) {
    const auto failed = [&err](const FileResult& result) {
        err << "volarium: " << result.error << "\n";
        return 1;
    };
    WindowlessFlight flight;
    Simulation& doc = flight.doc;
    doc.setErrorHandler(
        [&err](const std::string& message) { err << "volarium: " << message << "\n"; });
    applySceneOptions(o, doc);
    doc.setUpScene();
    const std::vector<Setting> defaultLandscape = landscapeSettingsOf(*doc.landscape());
    if (const FileResult ready = applyOptionsAfterSetUp(o, doc, ExtraRecords::GrowTheFlock);
        !ready.ok) {
        return failed(ready);
    }
    // Every file the run writes is found writable now, not after the last frame.
    RunOutputs outputs(o, environment, out, kTicksPerSecond);
    if (const FileResult ready = outputs.prepare(doc, defaultLandscape); !ready.ok) {
        return failed(ready);
    }

    std::unique_ptr<RunPictures> pictures;
    if (!o.screenshotPath.empty() || !o.videoPath.empty()) {
        if (!environment.makePictures) {
            return failed({false, "this program cannot draw pictures"});
        }
        pictures = environment.makePictures(o);
        if (!pictures) {
            return failed({false, "this program cannot draw these pictures"});
        }
        if (const FileResult ready = pictures->prepare(flight); !ready.ok) {
            return failed(ready);
        }
    }

    outputs.start(doc);
    long long framesFlown = 0;
    // Stopped: the outputs' temporary files go with them, and every earlier file stays.
    const auto stopped = [&] {
        err << "volarium: stopped by " << signalName(environment.stopSignal()) << " after frame "
            << framesFlown << " of " << o.frames << "; no file was written\n";
        return 128 + environment.stopSignal();
    };
    if (environment.stopSignal() != 0) {
        return stopped();  // asked before the first frame
    }
    ProgressBar progress(err, environment.errorIsTerminal, o.frames);
    const double wallSeconds = fly(flight, o.frames, o.dt, pictures.get(), [&](long long frame) {
        outputs.afterFrame(frame, flight.ticks.now(), doc);
        progress.update(frame);
        framesFlown = frame;
        return environment.stopSignal() == 0;
    });
    progress.clear();
    if (environment.stopSignal() != 0) {
        return stopped();
    }
    // Every file is completed before any is put in place. The pictures first: a film's last
    // frames are still being encoded, and what fails most (the encoder, a full disk under a long
    // film) then fails first.
    PendingFiles files;
    if (pictures) {
        if (const FileResult done = pictures->finish(files); !done.ok) {
            return failed(done);
        }
    }
    const LockWait wait{[&err](const std::string& note) { err << "volarium: " << note << "\n"; },
                        [&environment] { return environment.stopSignal() != 0; }};
    if (const FileResult done = outputs.finish(doc, files, wait); !done.ok) {
        return environment.stopSignal() != 0 ? stopped() : failed(done);
    }
    std::ostream& report = outputs.takeStandardOutput() ? err : out;
    reportTimes(report, o.frames, flight.simulatedSeconds(), wallSeconds);
    // A full disk behind standard output is found only when it is flushed.
    if (!out.flush()) {
        err << "volarium: standard output: cannot write: " << std::strerror(errno) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace volarium
