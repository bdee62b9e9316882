#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/file_result.h"
#include "files/pending_files.h"
#include "run/run_options.h"

namespace volarium {

/// A film written with FFmpeg's libraries: H.264 (libx264) in MP4 or VP9 (libvpx) in WebM, in
/// yuv420p so that common players open it. The file is written under a temporary name and takes
/// its own only with the run's other files; until then, or after any failure, nothing is left
/// behind. A device, pipe or socket takes the film as it is encoded, an MP4 then in fragments,
/// which need no seeking back. Frames are
/// converted and encoded on a thread of their own, so the next frame is drawn meanwhile; at most
/// two wait, which keeps memory flat however long the film.
class VideoEncoder {
public:
    VideoEncoder();
    /// Abandons a film not finished: its temporary file goes.
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    /// Makes the temporary file beside `path` and writes the film's header, so that a film that
    /// cannot be written fails before its first frame. `width` and `height` even, `fps` above 0.
    FileResult open(const std::string& path, VideoFormat format, int width, int height, double fps);
    /// A buffer to draw the next frame's pixels into; waits while two frames are being encoded.
    std::vector<std::uint8_t> takeBuffer();
    /// Encodes a frame of RGBA bytes, the bottom row first as OpenGL reads them, sized as the
    /// film. A failure is kept and reported by finish; later frames are then dropped.
    void encode(std::vector<std::uint8_t> pixels);
    /// Encodes what waits, writes the film's end and completes the file into `files`, or says
    /// why not.
    FileResult finish(PendingFiles& files);

    /// Wall seconds the encoding thread spent converting and encoding, for measurements.
    double encodingSeconds() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace volarium
