// The web page's program: its query handed in as the one argument, the flock flown and drawn on
// each of the browser's animation frames, and the calls a script on the page drives it with.

#include <emscripten/emscripten.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "web/page_commands.h"
#include "web/page_front.h"
#include "web/page_panel.h"

namespace {

std::unique_ptr<volarium::PageFront> page;
/// The last answer handed to the page's script, kept until the next.
std::string reply;
/// A configuration's text as handed over so far.
std::string loading;

// The page's own elements: the command line under the view, and a message in its place.
EM_JS(void, showCommandLine, (const char* text),
      { document.getElementById('command-line').textContent = UTF8ToString(text); });
EM_JS(void, showMessage, (const char* text), {
    const message = document.getElementById('message');
    message.textContent = UTF8ToString(text);
    message.hidden = false;
});

void animationFrame() {
    page->animationFrame();
}

}  // namespace

// What a script on the page calls, through the `volarium` object the page makes of them.
extern "C" {

// The control panel's calls (panel.js).

/// What the panel offers, as JSON (see panelJson).
EMSCRIPTEN_KEEPALIVE const char* volarium_panel() {
    static const std::string panel = volarium::panelJson();
    return panel.c_str();
}

/// The page as it stands, as JSON (see stateJson).
EMSCRIPTEN_KEEPALIVE const char* volarium_state() {
    reply = volarium::stateJson(*page);
    return reply.c_str();
}

/// The window's command `name` carried out; 0 for one the page lacks.
EMSCRIPTEN_KEEPALIVE int volarium_command(const char* name) {
    return volarium::pageCommand(*page, name) ? 1 : 0;
}

/// The command of the window's key `key` ("Ctrl+C", "Num+8") carried out; 0 for none.
EMSCRIPTEN_KEEPALIVE int volarium_key(const char* key) {
    return volarium::pageKey(*page, key) ? 1 : 0;
}

/// The camera's sliders moved as the window's mouse moves them.
EMSCRIPTEN_KEEPALIVE void volarium_turn_camera(int rotation, int elevation, int distance) {
    volarium::turnCamera(*page, rotation, elevation, distance);
}

EMSCRIPTEN_KEEPALIVE void volarium_restart() {
    page->restart();
}

/// The next part of a configuration's text to load: handed over in parts, since a string handed
/// to a call is copied onto the stack.
EMSCRIPTEN_KEEPALIVE void volarium_load_part(const char* part) {
    loading += part;
}

/// The text handed over applied as --load applies a file, read as the file `name`: "", or why
/// nothing changed.
EMSCRIPTEN_KEEPALIVE const char* volarium_load(const char* name) {
    reply = page->load(std::exchange(loading, {}), name);
    return reply.c_str();
}

/// The flock as --save writes it.
EMSCRIPTEN_KEEPALIVE const char* volarium_configuration() {
    reply = page->configurationText();
    return reply.c_str();
}

/// The statistics' rows since the last call, as JSON (see statisticsJson).
EMSCRIPTEN_KEEPALIVE const char* volarium_take_statistics() {
    reply = volarium::statisticsJson(*page);
    return reply.c_str();
}

// The page's own calls.

EMSCRIPTEN_KEEPALIVE void volarium_start() {
    page->start();
}

EMSCRIPTEN_KEEPALIVE void volarium_stop() {
    page->stop();
}

EMSCRIPTEN_KEEPALIVE int volarium_running() {
    return page->running() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void volarium_step(int frames) {
    page->step(frames);
}

/// A double carries every frame number a page reaches exactly.
EMSCRIPTEN_KEEPALIVE double volarium_frame() {
    return static_cast<double>(page->frame());
}

EMSCRIPTEN_KEEPALIVE int volarium_flyer_count() {
    return page->flyerCount();
}

/// Coordinate `axis` (0, 1, 2: x, y, z) of flyer `index`'s place; NaN for no such flyer.
EMSCRIPTEN_KEEPALIVE double volarium_flyer_position(int index, int axis) {
    const std::optional<volarium::Point3> p = page->flyerPosition(index);
    if (!p || axis < 0 || axis > 2) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return axis == 0 ? p->x : axis == 1 ? p->y : p->z;
}

/// What is wrong with the option, or "" when it was set.
EMSCRIPTEN_KEEPALIVE const char* volarium_set_option(const char* name, const char* value) {
    reply = page->setOption(name, value);
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* volarium_command_line() {
    reply = page->commandLine();
    return reply.c_str();
}

/// Why the page flies no flock, or "".
EMSCRIPTEN_KEEPALIVE const char* volarium_failure() {
    return page->failure().c_str();
}

// What the page's tests and benchmark call.

/// The flock's state hash as --state-hash writes it, or "" with no flock.
EMSCRIPTEN_KEEPALIVE const char* volarium_state_hash() {
    reply = page->stateHash();
    return reply.c_str();
}

/// The last frame drawn again, nothing flown.
EMSCRIPTEN_KEEPALIVE void volarium_draw_only() {
    page->drawAgain();
}

}  // extern "C"

int main(int argc, char** argv) {
    page = std::make_unique<volarium::PageFront>(argc > 1 ? argv[1] : "", "#canvas");
    if (!page->failure().empty()) {
        showMessage(("volarium: " + page->failure()).c_str());
        return 0;
    }
    if (!page->text().empty()) {
        showMessage(page->text().c_str());
        return 0;
    }
    showCommandLine(page->commandLine().c_str());
    // On the browser's animation frames; main returns and the page lives on.
    emscripten_set_main_loop(animationFrame, 0, false);
    return 0;
}
