#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "files/file_result.h"
#include "run/run_options.h"
#include "sim/hunt.h"
#include "sim/windowless_flight.h"
#include "stats/event_log.h"
#include "stats/flock_statistics.h"
#include "stats/frame_clock.h"

namespace volarium {

/// A flock flown from outside the program, by a scripting language or a web page: set up from a
/// run's options as a headless run sets its own up, flown frame by frame on the same simulated
/// clock, so the same options give the same flock to the bit; its state copied out and its
/// settings changed between frames. Knows nothing of any interpreter or page.
class FlockSession {
public:
    /// Sets the flock up as the options say, the configuration to load included (all its
    /// flyers, as a headless run takes them). Check ready() before use: a file that does not
    /// read leaves the session unusable.
    explicit FlockSession(RunOptions options);
    FlockSession(const FlockSession&) = delete;
    FlockSession& operator=(const FlockSession&) = delete;

    /// Whether set-up worked, and why not.
    const FileResult& ready() const { return ready_; }

    /// Flies `frames` frames of the options' time step, keeping the hunt's events.
    void advance(long long frames);
    /// Flies one frame as advance(1) flies it, recorded into `record` for drawing, with
    /// `beforeMove` run just before the flock moves, where a view places its camera.
    void advanceRecorded(FrameRecord& record, const std::function<void()>& beforeMove);
    long long frame() const { return frame_; }
    /// Simulated seconds on the clock --stats and --events read: each frame's count times the
    /// time step (see FrameClock), from the frame the time step was last changed.
    double simulatedSeconds() const { return clock_.secondsAt(frame_); }

    const Simulation& doc() const { return flight_.doc; }
    Simulation& doc() { return flight_.doc; }
    /// The flight's simulated clock, which a view's camera glides and orbits by.
    const WindowlessFlight& flight() const { return flight_; }
    /// The options the flock was made with, with the settings changed since as they stand now.
    RunOptions current() const;

    /// Sets one option, "--flocking-radius", to `value` as the command line reads it on top of
    /// the settings as they stand: the same limits, and the command line's message when it is
    /// refused, which changes nothing. Only the settings a window changes while the flock flies
    /// take effect: the flock size, the time step, the switches, the flight attributes and the
    /// hunt's settings.
    [[nodiscard]] std::string change(const std::string& option, const std::string& value);

    /// Adds a predator at a random place, as the window's Add Predator does; takes the last away.
    void addPredator();
    void removePredator();

    /// Schedules a gust written as --gust takes it; says what is wrong, or nothing.
    [[nodiscard]] std::string scheduleGust(const std::string& text);

    // The flock's state, one entry per flyer in index order, into spans of flyerCount() times
    // the width named. After a frame the places and motions come from the flock's own
    // side-by-side filing of them, a copy of a block; before the first, flyer by flyer.
    void copyPositions(std::span<float> xyz) const;   ///< 3 a flyer, world units
    void copyVelocities(std::span<float> xyz) const;  ///< 3 a flyer, units per second
    void copyHeadings(std::span<float> hv) const;     ///< 2 a flyer, degrees
    void copySpeeds(std::span<float> speeds) const;
    void copyInVFormation(std::span<bool> following) const;
    void copyBelowGround(std::span<bool> below) const;
    /// 3 a predator, world units, predators in order.
    void copyPredatorPositions(std::span<float> xyz) const;

    /// The statistics columns as --stats measures and names them, now.
    std::vector<StatisticColumn> statistics() const;

    /// The rows --events writes, told since the last call, in order: the hunt's events and the
    /// flock's recoveries from its attacks and gusts, watched on the statistics at the start and
    /// each whole second while it has predators or gusts. With `end`, the run ends here as the
    /// last frame ends a headless run: the flock is measured where it stands, unless just
    /// measured, and a not-recovered row told for each attack and gust it has not come back
    /// from, which are watched no more.
    std::vector<EventRow> takeEvents(bool end = false);

    /// Writes the flock as --save writes it (".ini" appended when missing); `written` names the
    /// file.
    [[nodiscard]] FileResult save(const std::string& path, std::string& written) const;
    /// The text save() writes, for a front end with no files of its own.
    std::string configurationText() const;
    /// Applies a configuration read (readConfiguration) as --load applies its file: the flock
    /// takes all its flyers. One that did not read changes nothing, and its error is returned.
    [[nodiscard]] FileResult load(LoadResult loaded);

    /// Whether --stats writes a row for the frame the flock stands at: the set-up, and each frame
    /// that ends in a later whole second than the one before.
    bool statisticsRowDue() const { return frame_ == 0 || clock_.passesWholeSecond(frame_); }

private:
    /// What follows every frame flown: its count, its events and the recoveries' watch.
    void afterFrame();
    /// Measures the flock for the recoveries, as a run does while it has predators or gusts.
    void watchRecovery();
    /// The flock's filing when it holds every flyer as it is now, else empty.
    std::span<const Point3> filedPositions() const;
    std::span<const Flyer::Motion> filedMotions() const;

    WindowlessFlight flight_;
    RunOptions options_;
    FrameClock clock_;
    FileResult ready_;
    long long frame_ = 0;
    /// A frame has been flown since set-up: every flyer was filed where it now is, as nothing
    /// between frames moves a flyer.
    bool filed_ = false;
    /// The most predators flown at once: the statistics keep a column for each, as a headless
    /// run keeps one for each predator it was given.
    int mostPredators_ = 0;
    EventLog events_;
};

}  // namespace volarium
