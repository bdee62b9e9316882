#include "config/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace volarium {

namespace {

std::string reasonFor(int error) {
    return std::error_code(error, std::generic_category()).message();
}

/// Removes the temporary file unless it has been renamed into place.
class TemporaryFile {
public:
    TemporaryFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!kept_) {
            ::unlink(path_.c_str());
        }
    }

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }
    /// Closes the descriptor; Linux frees it even when close reports an error.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }
    void keep() { kept_ = true; }

private:
    std::filesystem::path path_;
    int fd_;
    bool kept_ = false;
};

}  // namespace

FileResult writeFileAtomically(const std::filesystem::path& target, std::string_view text) {
    const auto fail = [&target](const std::string& why) {
        return FileResult{false, target.string() + ": cannot save: " + why};
    };
    if (!target.has_filename()) {
        return fail("no file name given");
    }

    // A short name of our own, so that a long target name cannot make it too long.
    static std::atomic<unsigned> serial{0};
    std::filesystem::path tempPath;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        tempPath = target;
        tempPath.replace_filename(".volarium-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(serial++) + ".tmp");
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) {
            return fail(reasonFor(errno));
        }
    }
    TemporaryFile temp(tempPath, fd);

    // Overwriting keeps the permissions the user gave the old file.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(temp.fd(), old.st_mode & 07777);
    }

    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(temp.fd(), next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(reasonFor(errno));
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(temp.fd()) != 0) {
        return fail(reasonFor(errno));
    }
    if (temp.close() != 0) {
        return fail(reasonFor(errno));
    }
    if (::rename(temp.path().c_str(), target.c_str()) != 0) {
        return fail(reasonFor(errno));
    }
    temp.keep();
    return {true, {}};
}

}  // namespace volarium
