#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "files/atomic_write.h"
#include "files/file_result.h"
#include "files/pending_files.h"

namespace volarium {

/// Where one of a run's streamed outputs goes: standard output ("-"), a device, pipe or socket
/// written straight through, or a file written under a temporary name that takes its own only
/// with the run's other files, so a stopped or failed run leaves the earlier file as it was. The
/// first failure is kept and later writes are skipped.
class OutputFile {
public:
    /// `action` is what a failure says it could not do: "cannot write the statistics".
    OutputFile(std::string path, std::string_view action, std::ostream& standardOutput);

    bool toStandardOutput() const { return path_ == "-"; }
    /// Makes the file; says why when it cannot.
    FileResult open();
    /// The descriptor written to, for writers of their own (compression); -1 when none.
    int fd() const { return file_.fd(); }
    void write(std::string_view text);
    /// Records a failure of a writer of one's own, in this output's words; returns the first.
    FileResult fail(const std::string& why);
    bool ok() const { return failure_.ok; }
    /// Flushes standard output, or completes the file and adds it to `files`, to be put in place
    /// with the run's others; says why when a write failed.
    FileResult finish(PendingFiles& files);

private:
    std::string path_;
    std::string action_;
    std::ostream& standardOutput_;
    FileWriter file_;
    FileResult failure_{true, {}};
};

}  // namespace volarium
