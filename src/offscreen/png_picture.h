#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_result.h"
#include "files/pending_files.h"

namespace volarium {

/// Saves RGBA pixels, the bottom row first as OpenGL reads them, as an opaque RGB PNG at `path`
/// (FFmpeg's PNG encoder), completed into `files` to be put in place with them. A failure reads
/// "<path>: cannot save the screenshot: <the reason>".
FileResult savePng(const std::string& path, const std::vector<std::uint8_t>& pixels, int width,
                   int height, PendingFiles& files);

}  // namespace volarium
