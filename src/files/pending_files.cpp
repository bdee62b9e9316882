/*
 * Holds completed writers until one pass puts them in place; both ways of adding go through the
 * same completing step, so that pass meets no unfinished file.
 */
#include "files/pending_files.h"

#include <utility>

namespace volarium {

FileResult PendingFiles::add(FileWriter file) {
    if (const FileResult completed = file.complete(); !completed.ok) {
        return completed;
    }
    files_.push_back(std::move(file));
    return {true, {}};
}

FileResult PendingFiles::add(const std::filesystem::path& target, std::string_view text,
                             std::string_view action) {
    FileWriter file;
    if (const FileResult written = file.openWith(target, text, action); !written.ok) {
        return written;
    }
    return add(std::move(file));
}

FileResult PendingFiles::putInPlace() {
    std::vector<FileWriter> files;
    // Emptying the member first keeps a second call from placing anything twice, and an early
    // return destroys the remaining writers, removing their temporary files.
    files.swap(files_);
    for (FileWriter& file : files) {
        if (const FileResult placed = file.putInPlace(); !placed.ok) {
            return placed;
        }
    }
    return {true, {}};
}

}  // namespace volarium
