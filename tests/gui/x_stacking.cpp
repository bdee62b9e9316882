/*
 * Finds both windows in the root window's child list, which XQueryTree returns bottom to top, so
 * the later entry is the higher window.
 */
#include "x_stacking.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace volarium::test {

bool stackedAbove(const QWidget& upper, const QWidget& lower) {
    static Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return false;
    }
    Window* const end = children + count;
    const Window* const upperAt = std::find(children, end, upper.winId());
    const Window* const lowerAt = std::find(children, end, lower.winId());
    // A window missing from the list, such as one reparented into a frame, makes the answer false
    // whichever way round they are asked.
    const bool above = upperAt != end && lowerAt != end && upperAt > lowerAt;
    XFree(children);
    return above;
}

}  // namespace volarium::test
