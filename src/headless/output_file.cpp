/*
 * Sends one output's text to standard output or through a FileWriter, and holds the first failure
 * until finish() reports it, so callers need not check each write. open() comes before write(),
 * and finish() last, since it moves the writer away.
 */
#include "headless/output_file.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <utility>

namespace volarium {

OutputFile::OutputFile(std::string path, std::string_view action, std::ostream& standardOutput)
    : path_(std::move(path)), action_(action), standardOutput_(standardOutput) {}

FileResult OutputFile::open() {
    return toStandardOutput() ? FileResult{true, {}} : file_.open(path_, action_);
}

void OutputFile::write(std::string_view text) {
    if (!failure_.ok) {
        return;
    }
    if (toStandardOutput()) {
        standardOutput_ << text;
    } else {
        failure_ = file_.write(text);
    }
}

FileResult OutputFile::fail(const std::string& why) {
    if (failure_.ok) {
        failure_ = file_.failed(why);
    }
    return failure_;
}

FileResult OutputFile::finish(PendingFiles& files) {
    if (toStandardOutput() && !standardOutput_.flush()) {
        return {false, "standard output: " + action_ + ": " + std::strerror(errno)};
    }
    // Standard output has nothing to put in place. A file with a recorded failure is not added
    // either.
    if (!failure_.ok || toStandardOutput()) {
        return failure_;
    }
    return files.add(std::move(file_));
}

}  // namespace volarium
