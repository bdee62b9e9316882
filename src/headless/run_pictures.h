#pragma once

#include <functional>
#include <memory>

#include "files/file_result.h"
#include "files/pending_files.h"
#include "run/run_options.h"

namespace volarium {

struct FrameRecord;
struct WindowlessFlight;

/// The pictures a headless run draws of its flock (--screenshot, --video): drawn and written by
/// the program around the run, since drawing needs OpenGL and the run does not. The run asks
/// which frames the film wants, records those, and hands each record over as soon as it is
/// flown: as the window draws a frame, it shows each flyer where its frame began, so the film's
/// frame for frame f shows the flock as frame f - 1 left it. The still comes after the last
/// frame, and shows the flock as that frame left it, as --save writes it.
class RunPictures {
public:
    virtual ~RunPictures() = default;

    /// Readies the drawing for `flight`, set up with the options applied, and finds every
    /// picture's file writable; before the first frame. Says why when it cannot.
    virtual FileResult prepare(WindowlessFlight& flight) = 0;
    /// Whether frame `frame` (the first is 1) is filmed.
    virtual bool wants(long long frame) const = 0;
    /// Whether the run ends with a still.
    virtual bool wantsStill() const = 0;
    /// Where the camera stands: inside a filmed frame's idle pass, just before the flock moves,
    /// so a followed flyer is seen where its frame began, as the window sees it; after the last
    /// frame, for the still.
    virtual void placeCamera() = 0;
    /// Films frame `frame` from what it recorded.
    virtual void draw(long long frame, const FrameRecord& record) = 0;
    /// After the last frame, the camera placed: draws the still from `record`, the flock as that
    /// frame left it (Simulation::recordStill).
    virtual void drawStill(const FrameRecord& record) = 0;
    /// After the last frame: completes the pictures into `files`, to be put in place with the
    /// run's other files. Says why when one could not be written.
    virtual FileResult finish(PendingFiles& files) = 0;
};

/// Makes the pictures a run's options ask for; null when they ask for none.
using RunPicturesMaker = std::function<std::unique_ptr<RunPictures>(const RunOptions& options)>;

}  // namespace volarium
