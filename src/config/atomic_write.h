#pragma once

#include <filesystem>
#include <memory>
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

class TemporaryFile;

/// A file written in pieces as writeFileAtomically writes it whole: under a temporary name in the
/// target's folder, taking the target's place only in commit. Destroyed before then, it leaves
/// nothing behind and the target untouched.
class AtomicFileWriter {
public:
    AtomicFileWriter();
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    /// Makes the temporary file for `target`, or says why `target` cannot be replaced.
    FileResult open(const std::filesystem::path& target);
    /// The temporary file's descriptor, for writers of their own (compression); -1 when none.
    int fd() const;
    /// Writes all of `text` at the end.
    FileResult write(std::string_view text);
    /// Flushes the file to disk, closes it and renames it over the target.
    FileResult commit();

private:
    std::filesystem::path target_;  ///< as given, for messages
    std::filesystem::path file_;    ///< the file replaced, once links are followed
    std::unique_ptr<TemporaryFile> temp_;
};

/// Whether writeFileAtomically could replace `target` now: the same checks, and a temporary file
/// made and removed in the folder it would go to. Leaves nothing behind.
FileResult checkCanWrite(const std::filesystem::path& target);

}  // namespace volarium
