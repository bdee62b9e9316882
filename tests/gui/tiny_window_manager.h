// A window manager of the simplest kind, for tests of what a window does under one: the X server
// of the tests (Xvfb) has none.

#pragma once

#include <QRect>
#include <map>

typedef struct _XDisplay Display;  // as Xlib declares it, without its macros

namespace volarium::test {

/// Frames every top-level window that maps, as a window manager does: the window goes into a
/// frame window with a border of `border` pixels around it and a title bar of `titleBar` pixels
/// above it, and its requests to change its size are carried out, the frame following. It runs on
/// a connection of its own to the X server and does its work only in serve(), which a test calls
/// while it waits.
class TinyWindowManager {
public:
    TinyWindowManager(int border, int titleBar);
    /// Closes its connection: the frames go, and the windows in them go back to the root window.
    ~TinyWindowManager();
    TinyWindowManager(const TinyWindowManager&) = delete;
    TinyWindowManager& operator=(const TinyWindowManager&) = delete;

    /// False when it could not become the window manager: no display, or another manages it.
    bool running() const { return display_ != nullptr; }
    /// Handles the requests that have come so far.
    void serve();
    /// The frame of `window` as the X server holds it: its outer geometry. Empty while unframed.
    QRect frameOf(unsigned long window) const;

private:
    void frame(unsigned long window);
    /// Tells the window where it stands on the screen, as a window manager must after moving it.
    void tellPlace(unsigned long window, unsigned long frame);

    Display* display_ = nullptr;
    int border_;
    int titleBar_;
    std::map<unsigned long, unsigned long> frames_;  ///< window to its frame
};

}  // namespace volarium::test
