#pragma once

#include <filesystem>
#include <string_view>

#include "config/file_result.h"

namespace volarium {

/// Replaces the file at `target` with `text`, or leaves whatever stood there untouched. The text
/// goes to a temporary file in the same folder, which is flushed to disk, closed and renamed over
/// the target; on any failure the temporary file is removed.
FileResult writeFileAtomically(const std::filesystem::path& target, std::string_view text);

}  // namespace volarium
