#include "config/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace volarium {

namespace {

std::string reasonFor(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace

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

bool namesAFile(const std::filesystem::path& path) {
    const std::filesystem::path name = path.filename();
    return !name.empty() && name != "." && name != "..";
}

namespace {

/// The file a save replaces, once links are followed, and what stands there now.
struct Destination {
    std::filesystem::path file;
    std::optional<struct stat> existing;  ///< empty when no file stands there yet
};

/// Follows links to the file they lead to (which need not exist yet) and refuses what must not be
/// replaced. Returns the reason in words, or nothing when `out` is set.
std::optional<std::string> findDestination(const std::filesystem::path& target, Destination& out) {
    if (!namesAFile(target)) {
        return "no file name given";
    }
    // As many links as the kernel would follow before giving up with ELOOP.
    constexpr int kMaxLinks = 40;
    std::filesystem::path file = target;
    struct stat st {};
    for (int links = 0;; ++links) {
        if (::lstat(file.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                return reasonFor(errno);
            }
            // Nothing there yet: a missing folder is found when the temporary file is made.
            out = {file, std::nullopt};
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) {
            break;
        }
        if (links == kMaxLinks) {
            return reasonFor(ELOOP);
        }
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(file, ec);
        if (ec) {
            return ec.message();
        }
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    if (S_ISDIR(st.st_mode)) {
        return reasonFor(EISDIR);
    }
    if (!S_ISREG(st.st_mode)) {
        return "this is not a regular file";
    }
    // Root may write any file, so the permission bits say it first: a file nobody may write is
    // kept, as editors keep it.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return "the file is read-only";
    }
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno == EACCES ? "the file is read-only" : reasonFor(errno);
    }
    out = {file, st};
    return std::nullopt;
}

/// Makes a new temporary file next to `file`, or says why it cannot. A short name of our own, so
/// that a long target name cannot make it too long.
std::optional<std::string> makeTemporaryFile(const std::filesystem::path& file,
                                             std::unique_ptr<TemporaryFile>& out) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path tempPath = file;
        tempPath.replace_filename(".volarium-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(serial++) + ".tmp");
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            out = std::make_unique<TemporaryFile>(std::move(tempPath), fd);
            return std::nullopt;
        }
        if (errno != EEXIST || attempt >= 100) {
            return reasonFor(errno);
        }
    }
}

FileResult cannotSave(const std::filesystem::path& target, const std::string& why) {
    return {false, target.string() + ": cannot save: " + why};
}

}  // namespace

AtomicFileWriter::AtomicFileWriter() = default;
AtomicFileWriter::~AtomicFileWriter() = default;

FileResult AtomicFileWriter::open(const std::filesystem::path& target) {
    target_ = target;
    temp_.reset();
    Destination destination;
    if (const auto refused = findDestination(target, destination)) {
        return cannotSave(target, *refused);
    }
    file_ = destination.file;
    if (const auto failed = makeTemporaryFile(destination.file, temp_)) {
        return cannotSave(target, *failed);
    }
    // Replacing keeps what the user gave the old file: its owner and group where we may set
    // them (root may), then its permissions, which a change of owner can clear.
    if (const auto& old = destination.existing) {
        if (::fchown(temp_->fd(), old->st_uid, old->st_gid) != 0) {
            [[maybe_unused]] const int ignored =
                ::fchown(temp_->fd(), static_cast<uid_t>(-1), old->st_gid);
        }
        ::fchmod(temp_->fd(), old->st_mode & 07777);
    }
    return {true, {}};
}

int AtomicFileWriter::fd() const {
    return temp_ ? temp_->fd() : -1;
}

FileResult AtomicFileWriter::write(std::string_view text) {
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd(), next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return cannotSave(target_, reasonFor(errno));
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return {true, {}};
}

FileResult AtomicFileWriter::commit() {
    const auto fail = [this](const std::string& why) { return cannotSave(target_, why); };
    if (!temp_) {
        return fail("the file was not opened");
    }
    if (::fsync(temp_->fd()) != 0) {
        return fail(reasonFor(errno));
    }
    if (temp_->close() != 0) {
        return fail(reasonFor(errno));
    }
    if (::rename(temp_->path().c_str(), file_.c_str()) != 0) {
        return fail(reasonFor(errno));
    }
    temp_->keep();
    temp_.reset();
    return {true, {}};
}

FileResult writeFileAtomically(const std::filesystem::path& target, std::string_view text) {
    AtomicFileWriter file;
    if (const FileResult opened = file.open(target); !opened.ok) {
        return opened;
    }
    if (const FileResult written = file.write(text); !written.ok) {
        return written;
    }
    return file.commit();
}

FileResult checkCanWrite(const std::filesystem::path& target) {
    Destination destination;
    if (const auto refused = findDestination(target, destination)) {
        return cannotSave(target, *refused);
    }
    std::unique_ptr<TemporaryFile> temp;  // removed again on the way out
    if (const auto failed = makeTemporaryFile(destination.file, temp)) {
        return cannotSave(target, *failed);
    }
    return {true, {}};
}

}  // namespace volarium
