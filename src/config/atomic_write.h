#pragma once

#include <filesystem>
#include <string_view>

#include "config/file_result.h"

namespace volarium {

/// Whether `path` names a file a save could make: not "", not a folder ("adir/"), not "." or "..".
bool namesAFile(const std::filesystem::path& path);

/// Replaces the file at `target` with `text`, or leaves whatever stood there untouched. The text
/// goes to a temporary file in the same folder, which is flushed to disk, closed and renamed over
/// the target; on any failure the temporary file is removed. A link is written through: the file
/// it leads to is replaced, in that file's folder, and the link stays. An existing file keeps its
/// permissions, and its owner where the process may give it; a read-only one, or anything but a
/// regular file, is refused, as is a name with no file part.
FileResult writeFileAtomically(const std::filesystem::path& target, std::string_view text);

/// Whether writeFileAtomically could replace `target` now: the same checks, and a temporary file
/// made and removed in the folder it would go to. Leaves nothing behind.
FileResult checkCanWrite(const std::filesystem::path& target);

}  // namespace volarium
