#include "platform/xrandr_display_switch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>
#include <set>

namespace volarium {

struct XRandrDisplaySwitch::State {
    Display* display = nullptr;
    int originalSize = -1;  ///< the size index found before the first switch; -1: none made
    Rotation originalRotation = RR_Rotate_0;

    /// Sets the screen to size index `size`; true when the server took it.
    bool apply(int size, Rotation rotation) const {
        const Window root = DefaultRootWindow(display);
        XRRScreenConfiguration* config = XRRGetScreenInfo(display, root);
        if (config == nullptr) {
            return false;
        }
        const Status status =
            XRRSetScreenConfig(display, config, root, size, rotation, CurrentTime);
        XRRFreeScreenConfigInfo(config);
        XSync(display, False);
        return status == RRSetConfigSuccess;
    }

    /// Opens the X display and checks it has RandR; false when either is missing.
    bool connect() {
        display = XOpenDisplay(nullptr);
        int eventBase = 0, errorBase = 0;
        if (display != nullptr && !XRRQueryExtension(display, &eventBase, &errorBase)) {
            XCloseDisplay(display);
            display = nullptr;
        }
        return display != nullptr;
    }

    void restore() {
        if (display != nullptr && originalSize >= 0) {
            apply(originalSize, originalRotation);
            originalSize = -1;
        }
    }
};

namespace {

/// Every switch alive, so that exit and signal handling can put the displays back.
std::set<XRandrDisplaySwitch*>& liveSwitches() {
    static std::set<XRandrDisplaySwitch*> switches;
    return switches;
}

}  // namespace

void restoreAllDisplays() {
    for (XRandrDisplaySwitch* s : liveSwitches()) {
        s->restore();
    }
}

XRandrDisplaySwitch::XRandrDisplaySwitch() : state_(std::make_unique<State>()) {
    static const bool atExitRegistered = std::atexit(restoreAllDisplays) == 0;
    (void)atExitRegistered;
    liveSwitches().insert(this);
}

XRandrDisplaySwitch::~XRandrDisplaySwitch() {
    state_->restore();
    liveSwitches().erase(this);
    if (state_->display != nullptr) {
        XCloseDisplay(state_->display);
    }
}

bool XRandrDisplaySwitch::switchTo(unsigned width, unsigned height) {
    // The connection is made on the first switch: most runs never go full screen.
    if (state_->display == nullptr && !state_->connect()) {
        return false;
    }
    Display* display = state_->display;
    XRRScreenConfiguration* config = XRRGetScreenInfo(display, DefaultRootWindow(display));
    if (config == nullptr) {
        return false;
    }
    Rotation rotation = RR_Rotate_0;
    const int current = XRRConfigCurrentConfiguration(config, &rotation);
    int count = 0;
    const XRRScreenSize* sizes = XRRConfigSizes(config, &count);
    int wanted = -1;
    for (int i = 0; i < count && wanted < 0; ++i) {
        if (static_cast<unsigned>(sizes[i].width) == width &&
            static_cast<unsigned>(sizes[i].height) == height) {
            wanted = i;
        }
    }
    XRRFreeScreenConfigInfo(config);
    if (wanted < 0) {
        return false;
    }
    if (wanted == current) {
        return true;  // already there: nothing to switch, nothing to restore
    }
    if (state_->originalSize < 0) {
        state_->originalSize = current;
        state_->originalRotation = rotation;
    }
    return state_->apply(wanted, rotation);
}

void XRandrDisplaySwitch::restore() {
    state_->restore();
}

}  // namespace volarium
