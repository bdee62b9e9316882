#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_result.h"

namespace volarium {

/// Writes all of `text` to `fd`, going on after interruptions, or says why it could not.
std::optional<std::string> writeAll(int fd, std::string_view text);

/// Whether `path` names a file a save could make: not "", not a folder ("adir/"), not "." or "..".
bool namesAFile(const std::filesystem::path& path);

/// What a failed write says it could not do, after the file's name: "cannot save".
inline constexpr std::string_view kCannotSave = "cannot save";

/// Replaces the file at `target` with `text`, or leaves whatever stood there untouched. The text
/// goes to a temporary file in the same folder, which is flushed to disk, closed and put in place
/// of the target; on any failure the temporary file is removed. Where the file system allows,
/// the temporary file has no name until it is complete, so even a killed process leaves nothing
/// behind. A link is written through: the file
/// it leads to is replaced, in that file's folder, and the link stays. An existing file keeps its
/// permissions, and its owner where the process may give it; a read-only one is refused, as is a
/// name with no file part. A device, pipe or socket is written straight through
/// (writesStraightThrough). A failure reads "<target>: <action>: <the reason>".
FileResult writeFile(const std::filesystem::path& target, std::string_view text,
                     std::string_view action = kCannotSave);

class TemporaryFile;
class OpenStream;

/// A file written in pieces as writeFile writes it whole: under a temporary name in the target's
/// folder, taking the target's place only when put in place. Destroyed before then, it leaves
/// nothing behind and the target untouched. A device, pipe or socket is written straight through
/// instead, with nothing to put in place.
class FileWriter {
public:
    FileWriter();
    ~FileWriter();
    FileWriter(FileWriter&&) noexcept;
    FileWriter& operator=(FileWriter&&) noexcept;

    /// Makes the temporary file for `target`, or opens the device, pipe or socket it names; says
    /// why `target` cannot be written. Failures then and later read
    /// "<target>: <action>: <the reason>".
    FileResult open(const std::filesystem::path& target, std::string_view action = kCannotSave);
    /// The descriptor written to, for writers of their own (compression); -1 when none.
    int fd() const;
    /// True when the target is a device, pipe or socket, written as it comes.
    bool straightThrough() const;
    /// Writes all of `text` at the end.
    FileResult write(std::string_view text);
    /// Opens for `target` and writes all of `text`: a file ready to complete.
    FileResult openWith(const std::filesystem::path& target, std::string_view text,
                        std::string_view action);
    /// Flushes the file to disk, names it beside the target and closes it: all that is then left
    /// is to put it in place, which no full disk can stop. Does nothing to a device, pipe or
    /// socket.
    FileResult complete();
    /// Puts the completed file in place of the target; closes a device, pipe or socket.
    FileResult putInPlace();
    /// Completes the file and puts it in place.
    FileResult commit();
    /// A failure of this file in its own words, for writers of their own.
    FileResult failed(const std::string& why) const;

private:
    std::filesystem::path target_;  ///< as given, for messages
    std::string action_;
    std::filesystem::path file_;  ///< the file replaced, once links are followed
    std::unique_ptr<TemporaryFile> temp_;
    std::unique_ptr<OpenStream> stream_;
};

/// Makes a file at `target` holding `text`, whole or not at all, when no file stands there; when
/// one does, sets `exists` and changes nothing.
FileResult createFileWhole(const std::filesystem::path& target, std::string_view text,
                           std::string_view action, bool& exists);

/// Whether writeFile could write `target` now: the same checks, and a temporary file made and
/// removed in the folder it would go to; for a device, pipe or socket, whether it may be written.
/// Leaves nothing behind.
FileResult checkCanWrite(const std::filesystem::path& target,
                         std::string_view action = kCannotSave);

}  // namespace volarium
