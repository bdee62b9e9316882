#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "session/flock_session.h"
#include "sim/frame_record.h"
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
    /// The command line that flies this flock without a window, with the seed the page chose
    /// when the query gave none.
    const std::string& commandLine() const { return commandLine_; }

    /// One animation frame: while running, the flock flies one time step and is drawn; stopped,
    /// or past the frames --frames asked for, the last frame is drawn again when the window's
    /// size changed.
    void animationFrame();
    /// Flies on from where the flock stands, past the frames --frames asked for too.
    void start();
    void stop() { running_ = false; }
    bool running() const { return running_ && !pastLastFrame(); }
    /// Flies `frames` frames, running or not, and draws the last.
    void step(long long frames);

    long long frame() const { return session_ ? session_->frame() : 0; }
    int flyerCount() const;
    /// Flyer `index`'s place, or none.
    std::optional<Point3> flyerPosition(int index) const;
    /// Sets an option by its command-line name, with or without its dashes ("flyers", "--mesh"),
    /// to `value` as the command line reads it: the flock's settings as the session changes them,
    /// the flyers' shape, drawing mode and numbers as the view shows them. Says what is wrong,
    /// changing nothing, or nothing.
    std::string setOption(std::string name, const std::string& value);

    /// The flock's state hash as --state-hash writes it (16 hex digits), or nothing with no
    /// flock: the page's flight held to the command line's, bit for bit.
    std::string stateHash() const;
    /// Draws the last frame again, flying nothing: what the drawing alone costs.
    void drawAgain();

private:
    bool pastLastFrame() const;
    /// Flies one frame, recorded and drawn.
    void flyDrawn();
    /// The flyers' numbers as --numbers gives them, when it does.
    void setNumbers(std::optional<bool> numbers);
    /// The page's options as they stand: the session's, with the view's look.
    RunOptions current() const;

    PageRequest request_;
    std::unique_ptr<FlockSession> session_;
    std::unique_ptr<PageView> view_;
    FrameRecord record_;
    bool running_ = true;
    /// The frame --frames stops the page at, until it is started again.
    std::optional<long long> lastFrame_;
    bool drawn_ = false;
    std::string failure_;
    std::string text_;
    std::string commandLine_;
};

}  // namespace volarium
