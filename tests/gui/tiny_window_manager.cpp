/*
 * Takes the window manager's role on its own X connection by selecting SubstructureRedirectMask on
 * the root window, which the server grants to one client at a time. From then on the map and
 * configure requests of top-level windows arrive as events and wait until serve() drains the
 * queue. frame() wraps a window at its first map request and records the pair in frames_; that map
 * later decides how a configure request is handled and which frame goes when a window is
 * destroyed. Xlib's error handler is replaced while the manager runs.
 */
#include "tiny_window_manager.h"

#include <X11/Xlib.h>

namespace volarium::test {

namespace {

/// Whether a request failed since it was last cleared. The X server answers a second client that
/// asks to manage the root window with BadAccess; a window that went away meanwhile gives
/// BadWindow, which a window manager ignores.
bool requestFailed = false;

// Xlib's default handler ends the process on a failed request, so this one must stay installed for
// as long as requests are made.
int noteError(Display* /*display*/, XErrorEvent* /*error*/) {
    requestFailed = true;
    return 0;
}

using ErrorHandler = int (*)(Display*, XErrorEvent*);
// Xlib keeps one error handler per process, not per connection, so a single variable holds the one
// to put back.
ErrorHandler previousHandler = nullptr;

}  // namespace

TinyWindowManager::TinyWindowManager(int border, int titleBar)
    : border_(border), titleBar_(titleBar) {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) {
        return;
    }
    previousHandler = XSetErrorHandler(noteError);
    requestFailed = false;
    XSelectInput(display_, DefaultRootWindow(display_),
                 SubstructureRedirectMask | SubstructureNotifyMask);
    // Errors arrive asynchronously. Without this round trip the flag would be read before the
    // server had answered, and a refusal would look like success.
    XSync(display_, False);
    if (requestFailed) {  // another window manager runs
        XCloseDisplay(display_);
        // The null display makes running() false and turns serve() and the destructor into no-ops,
        // so the handler has to be restored here.
        display_ = nullptr;
        XSetErrorHandler(previousHandler);
    }
}

TinyWindowManager::~TinyWindowManager() {
    if (display_ != nullptr) {
        // Closing comes first because it can still deliver errors, which noteError must catch.
        XCloseDisplay(display_);
        XSetErrorHandler(previousHandler);
    }
}

void TinyWindowManager::serve() {
    if (display_ == nullptr) {
        return;
    }
    // XPending never blocks, while XNextEvent does on an empty queue; the check lets serve()
    // return once nothing waits.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // Nobody sees a window resized and its frame not yet, as with any window manager.
        XGrabServer(display_);
        if (event.type == MapRequest) {
            frame(event.xmaprequest.window);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& request = event.xconfigurerequest;
            const auto framed = frames_.find(request.window);
            if (framed == frames_.end()) {
                // Not yet mapped: as asked.
                XWindowChanges changes{};
                changes.x = request.x;
                changes.y = request.y;
                changes.width = request.width;
                changes.height = request.height;
                changes.border_width = request.border_width;
                // Only the five fields filled in above are passed on. Stacking bits are masked
                // out, since the sibling and stacking mode were not copied from the request.
                XConfigureWindow(display_, request.window,
                                 static_cast<unsigned>(request.value_mask) &
                                     (CWX | CWY | CWWidth | CWHeight | CWBorderWidth),
                                 &changes);
            } else {
                // The size as asked, the frame around it; the place stays the frame's.
                XWindowAttributes now;
                XGetWindowAttributes(display_, request.window, &now);
                // Only the fields flagged in value_mask were asked for: a request for a width
                // alone keeps the present height.
                const int width = (request.value_mask & CWWidth) != 0 ? request.width : now.width;
                const int height =
                    (request.value_mask & CWHeight) != 0 ? request.height : now.height;
                XResizeWindow(display_, request.window, static_cast<unsigned>(width),
                              static_cast<unsigned>(height));
                // The border runs left, right and below, and the title bar takes its place on top.
                // With a border of 4 and a title bar of 20, a 300 by 200 window gets a frame of
                // 308 by 224.
                XResizeWindow(display_, framed->second, static_cast<unsigned>(width + 2 * border_),
                              static_cast<unsigned>(height + titleBar_ + border_));
                tellPlace(request.window, framed->second);
            }
        } else if (event.type == DestroyNotify) {
            // Destroying a frame also sends this event, but a frame is not a key in frames_, so it
            // is passed over.
            const auto framed = frames_.find(event.xdestroywindow.window);
            if (framed != frames_.end()) {
                XDestroyWindow(display_, framed->second);
                frames_.erase(framed);
            }
        }
        XUngrabServer(display_);
    }
    XSync(display_, False);
}

void TinyWindowManager::frame(unsigned long window) {
    // A framed window that was unmapped and maps again keeps its frame; a second one would nest it
    // and overwrite its entry.
    if (frames_.count(window) != 0) {
        XMapWindow(display_, window);
        return;
    }
    XWindowAttributes at;
    XGetWindowAttributes(display_, window, &at);
    const Window frame =
        XCreateSimpleWindow(display_, DefaultRootWindow(display_), at.x, at.y,
                            static_cast<unsigned>(at.width + 2 * border_),
                            static_cast<unsigned>(at.height + titleBar_ + border_), 0, 0, 0x404040);
    // The window's own requests to change come here now that the frame holds it.
    XSelectInput(display_, frame, SubstructureRedirectMask | SubstructureNotifyMask);
    XAddToSaveSet(display_, window);  // back to the root window when this connection closes
    XReparentWindow(display_, window, frame, border_, titleBar_);
    frames_[window] = frame;
    tellPlace(window, frame);
    // The window becomes viewable only once its parent is mapped, so mapping the frame last shows
    // both together.
    XMapWindow(display_, window);
    XMapWindow(display_, frame);
}

// A window's real ConfigureNotify gives its place within its parent, which after reparenting is
// the fixed offset inside the frame. This synthetic one gives root coordinates: a frame at (100,
// 50) with border 4 and title bar 20 yields (104, 70).
void TinyWindowManager::tellPlace(unsigned long window, unsigned long frame) {
    XWindowAttributes inside;
    XGetWindowAttributes(display_, window, &inside);
    XWindowAttributes outside;
    XGetWindowAttributes(display_, frame, &outside);
    XEvent notice{};
    notice.xconfigure.type = ConfigureNotify;
    notice.xconfigure.event = window;
    notice.xconfigure.window = window;
    notice.xconfigure.x = outside.x + border_;
    notice.xconfigure.y = outside.y + titleBar_;
    notice.xconfigure.width = inside.width;
    notice.xconfigure.height = inside.height;
    notice.xconfigure.border_width = 0;
    notice.xconfigure.above = None;
    notice.xconfigure.override_redirect = False;
    XSendEvent(display_, window, False, StructureNotifyMask, &notice);
}

// The frame is a child of the root window with no X border, so its attributes are already screen
// coordinates and outer size.
QRect TinyWindowManager::frameOf(unsigned long window) const {
    const auto framed = frames_.find(window);
    if (display_ == nullptr || framed == frames_.end()) {
        return {};
    }
    XWindowAttributes at;
    if (XGetWindowAttributes(display_, framed->second, &at) == 0) {
        return {};
    }
    return {at.x, at.y, at.width, at.height};
}

}  // namespace volarium::test
