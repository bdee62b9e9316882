// The picture maker as a module of its own, which the program loads only for a run that asks for
// a picture: FFmpeg's libraries bring about a hundred more libraries with them, and every other
// start of the program (a run, --help, the window) would pay for loading them.
#include "offscreen/pictures_plugin.h"
#include "offscreen/offscreen_pictures.h"

extern "C" __attribute__((visibility("default"))) volarium::RunPictures* volarium_make_run_pictures(
    const volarium::RunOptions& options) {
    return volarium::makeOffscreenPictures(options).release();
}
