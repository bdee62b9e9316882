#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "files/atomic_write.h"
#include "files/file_result.h"

namespace volarium {

/// The files of one run, put in place together: each is completed when added (written, flushed
/// to disk and named beside its target), and none takes its target's place before every one is
/// complete, so a run that fails on any file leaves every earlier file as it was. A device, pipe
/// or socket is written straight through when added, as it has no place to be put in. Destroyed
/// before putInPlace, it leaves no temporary file behind.
class PendingFiles {
public:
    /// Completes `file`, its text all written, to be put in place with the others; says why it
    /// cannot be, and then drops it.
    FileResult add(FileWriter file);
    /// Writes `text` for `target` and adds it.
    FileResult add(const std::filesystem::path& target, std::string_view text,
                   std::string_view action = kCannotSave);
    /// Puts every file in place, in the order they were added. Only a rename is left to each, in
    /// its target's folder; should one still fail, it says why, the files before it standing.
    FileResult putInPlace();

private:
    std::vector<FileWriter> files_;
};

}  // namespace volarium
