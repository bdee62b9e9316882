#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "files/atomic_write.h"
#include "files/file_result.h"

namespace volarium {

/// Where one of a run's streamed outputs goes: standard output ("-"), or a file written under a
/// temporary name that takes its own only in finish, so a stopped or failed run leaves the earlier
/// file as it was. The first failure is kept and later writes are skipped.
class OutputFile {
public:
    /// `action` is what a failure says it could not do: "cannot write the statistics".
    OutputFile(std::string path, std::string_view action, std::ostream& standardOutput);

    bool toStandardOutput() const { return path_ == "-"; }
    /// Makes the file; says why when it cannot.
    FileResult open();
    /// The temporary file's descriptor, for writers of their own (compression); -1 when none.
    int fd() const { return file_.fd(); }
    void write(std::string_view text);
    /// Records a failure of a writer of one's own, in this output's words.
    void fail(const std::string& why);
    bool ok() const { return failure_.ok; }
    /// Flushes standard output, or puts the file in place; says why when a write failed.
    FileResult finish();

private:
    std::string path_;
    std::string action_;
    std::ostream& standardOutput_;
    AtomicFileWriter file_;
    FileResult failure_{true, {}};
};

}  // namespace volarium
