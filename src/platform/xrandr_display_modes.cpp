/*
 * Asks the X server, over a connection opened and closed within each call, which resolutions one
 * output can show. It picks the output, then looks up each of its mode ids in the screen's
 * resources, which hold the sizes. A missing display, extension, resource list or output gives an
 * empty list.
 */
#include "platform/xrandr_display_modes.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <memory>

namespace volarium {

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
struct ResourcesFree {
    void operator()(XRRScreenResources* r) const { XRRFreeScreenResources(r); }
};
struct OutputFree {
    void operator()(XRROutputInfo* o) const { XRRFreeOutputInfo(o); }
};

}  // namespace

std::vector<DisplayMode> XRandrDisplayModes::reportedModes() const {
    std::vector<DisplayMode> modes;
    // Declared before the other handles, so it is destroyed last and the connection outlives what
    // was read through it.
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        return modes;
    }
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display.get(), &eventBase, &errorBase)) {
        return modes;
    }
    const Window root = DefaultRootWindow(display.get());
    const int depth = DefaultDepth(display.get(), DefaultScreen(display.get()));
    // Depth 24 becomes 32, while 16 stays 16 and fullScreenModes then drops every mode.
    const std::uint32_t bits = depth >= 24 ? 32 : static_cast<std::uint32_t>(depth);
    const std::unique_ptr<XRRScreenResources, ResourcesFree> resources(
        XRRGetScreenResources(display.get(), root));
    if (!resources) {
        return modes;
    }
    // The primary output, else the first connected one.
    RROutput output = XRRGetOutputPrimary(display.get(), root);
    if (output == None) {
        // Runs only when no primary is set; an output whose info cannot be read is passed over.
        for (int i = 0; i < resources->noutput && output == None; ++i) {
            const std::unique_ptr<XRROutputInfo, OutputFree> info(
                XRRGetOutputInfo(display.get(), resources.get(), resources->outputs[i]));
            if (info && info->connection == RR_Connected) {
                output = resources->outputs[i];
            }
        }
    }
    if (output == None) {
        return modes;
    }
    const std::unique_ptr<XRROutputInfo, OutputFree> info(
        XRRGetOutputInfo(display.get(), resources.get(), output));
    if (!info) {
        return modes;
    }
    for (int i = 0; i < info->nmode; ++i) {
        for (int k = 0; k < resources->nmode; ++k) {
            const XRRModeInfo& m = resources->modes[k];
            if (m.id != info->modes[i]) {
                continue;
            }
            const DisplayMode mode{m.width, m.height, bits};
            // Refresh-rate variants of one resolution are reported once.
            if (std::find(modes.begin(), modes.end(), mode) == modes.end()) {
                // 1920 x 1080 at 60 Hz and at 50 Hz have two ids but give equal DisplayModes, so
                // only the first is added and the output's order is kept.
                modes.push_back(mode);
            }
        }
    }
    return modes;
}

}  // namespace volarium
