#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_arguments.h"
#include "session/flock_session.h"
#include "sim/frame_record.h"
#include "stats/flock_statistics.h"
#include "web/page_options.h"
#include "web/page_view.h"

namespace volarium {

/// The page's flock and view: a session set up from the page's query as the equivalent command
/// line sets a run up, flown one time step an animation frame and drawn on the canvas. All the
/// flight is the session's and all the drawing the view's; this only joins them to the page.
class PageFront {
public:
    /// The flock the query asks for, on the canvas `selector` names. Check failure() first.
    PageFront(std::string_view query, const char* selector);
    PageFront(const PageFront&) = delete;
    PageFront& operator=(const PageFront&) = delete;

    /// Why the page shows no flock (a query the command line refuses, no WebGL 2), or nothing.
    const std::string& failure() const { return failure_; }
    /// A text the query asked for in place of a flock (?help, ?version), or nothing.
    const std::string& text() const { return text_; }
    /// The command line that flies this flock without a window: the seed (the one the page chose
    /// when the query gave none) and every setting as the page flies it now, apart from the
    /// defaults, with the camera's start as far as its options say it.
    std::string commandLine() const;
    /// The same options as the page's query, which opened gives the same flock: "?seed=7&...".
    std::string query() const;

    /// One animation frame: while running, the flock flies one time step and is drawn; stopped,
    /// or past the frames --frames asked for, the last frame is drawn again when the window's
    /// size changed or the camera moved.
    void animationFrame();
    /// Flies on from where the flock stands, past the frames --frames asked for too.
    void start();
    void stop() { running_ = false; }
    bool running() const { return running_ && !pastLastFrame(); }
    /// Flies `frames` frames, running or not, and draws the last.
    void step(long long frames);
    /// The flock set up again from the settings as they stand, with the same seed: frame 0.
    void restart();

    long long frame() const { return session_ ? session_->frame() : 0; }
    int flyerCount() const;
    /// Flyer `index`'s place, or none.
    std::optional<Point3> flyerPosition(int index) const;
    /// Sets an option by its command-line name, with or without its dashes ("flyers", "--mesh"),
    /// to `value` as the command line reads it on top of the settings as they stand. The flock's
    /// settings change as the session changes them while it flies, the predators come and go as
    /// the window adds and removes them, a gust is scheduled, the shape, drawing mode, numbers
    /// and camera change as the view shows them; a new seed, landscape or release time of the
    /// predators sets the flock up again with them (restart()), as does a count of predators
    /// before the first frame, which --predators releases with it. Says what is wrong, changing
    /// nothing, or nothing.
    std::string setOption(std::string name, const std::string& value);
    /// Every option's value as the page flies it, in the command line's words (optionValues), a
    /// landscape setting not chosen as the landscape shows it.
    std::vector<OptionValue> values() const;

    /// Adds a predator as the window's Add Predator does (none beyond the hunt's most), or takes
    /// the last away; --predators counts them. Before the first frame, the flock is set up again
    /// with one more or one fewer for the first frame to release, as --predators releases them.
    void addPredator();
    void removePredator();

    /// A configuration's text applied as --load applies a file (all its flyers, up to the page's
    /// most), read as the window reads one: its message, naming `name`, when it does not read,
    /// which changes nothing; or nothing.
    std::string load(const std::string& text, const std::string& name);
    /// The flock as --save writes it.
    std::string configurationText() const;
    /// The configuration loaded last since the flock was set up, or nothing: the command line
    /// gives the settings, not the places it put the flyers in.
    const std::string& loaded() const { return loaded_; }

    /// The statistics' rows --stats would have written since the last call, each its columns.
    std::vector<std::vector<StatisticColumn>> takeStatistics();
    /// How many times the flock has been set up: a new one starts its statistics again.
    int setUps() const { return setUps_; }
    double simulatedSeconds() const { return session_ ? session_->simulatedSeconds() : 0.0; }
    int predatorCount() const;

    /// The view, for its camera's operations; null when the page flies no flock.
    PageView* view() { return view_.get(); }
    const PageView* view() const { return view_.get(); }
    /// After the camera moved: the view is drawn again at the next animation frame.
    void cameraMoved() { redraw_ = true; }

    /// The flock's state hash as --state-hash writes it (16 hex digits), or nothing with no
    /// flock: the page's flight held to the command line's, bit for bit.
    std::string stateHash() const;
    /// Draws the last frame again, flying nothing: what the drawing alone costs.
    void drawAgain();

private:
    bool pastLastFrame() const;
    /// Whether predators asked for now are released with the first frame, as --predators releases
    /// them, rather than placed at once.
    bool releaseStillAhead() const;
    /// Flies one frame, recorded and drawn.
    void flyDrawn();
    /// Keeps the statistics' row for the frame the flock stands at, when --stats would write one.
    void sampleStatistics();
    /// Draws the flock as it stands, before any frame or between them: no frame is flown.
    void drawStill();
    /// The flyers' numbers as --numbers gives them, when it does.
    void setNumbers(std::optional<bool> numbers);
    /// The page's options as they stand: the settings, with the view's look and camera.
    RunOptions current() const;

    PageRequest request_;
    /// What the page flies by: the query's options with the seed taken, and every change since.
    RunOptions settings_;
    std::unique_ptr<FlockSession> session_;
    std::unique_ptr<PageView> view_;
    FrameRecord record_;
    bool running_ = true;
    /// The frame --frames stops the page at, until it is started again.
    std::optional<long long> lastFrame_;
    bool drawn_ = false;
    bool redraw_ = false;
    std::string failure_;
    std::string text_;
    std::string loaded_;
    std::vector<std::vector<StatisticColumn>> statistics_;
    int setUps_ = 1;
};

}  // namespace volarium
