#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_result.h"

namespace volarium {

/// Saves RGBA pixels, the bottom row first as OpenGL reads them, as an opaque RGB PNG at `path`,
/// whole or not at all (FFmpeg's PNG encoder). A failure reads "<path>: cannot save the
/// screenshot: <the reason>".
FileResult savePng(const std::string& path, const std::vector<std::uint8_t>& pixels, int width,
                   int height);

/// What a picture that cannot be written says it could not do, after the file's name.
inline constexpr const char* kCannotSaveScreenshot = "cannot save the screenshot";

}  // namespace volarium
