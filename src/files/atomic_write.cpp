#include "files/atomic_write.h"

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

#include "files/straight_through.h"

namespace volarium {

namespace {

std::string reasonFor(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace

/// The file a write goes to until it is complete. Where the file system allows (O_TMPFILE) it has
/// no name at all and vanishes with the process, however that ends; elsewhere it has a hidden
/// name beside the target and is removed unless kept.
class TemporaryFile {
public:
    TemporaryFile(std::filesystem::path path, int fd, bool named)
        : path_(std::move(path)), fd_(fd), named_(named) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (named_ && !kept_) {
            ::unlink(path_.c_str());
        }
    }

    int fd() const { return fd_; }
    bool named() const { return named_; }
    const std::filesystem::path& path() const { return path_; }
    /// Gives the open file the name `path`, which must not exist; false with errno when it cannot.
    bool link(const std::filesystem::path& path) {
        // Root may link a descriptor itself; others link it through /proc.
        if (::linkat(fd_, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) != 0) {
            const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
            if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
                return false;
            }
        }
        path_ = path;
        named_ = true;
        return true;
    }
    /// Closes the descriptor; Linux frees it even when close reports an error.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }
    void keep() { kept_ = true; }

private:
    std::filesystem::path path_;  ///< the name, or the folder while it has none
    int fd_;
    bool named_;
    bool kept_ = false;
};

std::optional<std::string> writeAll(int fd, std::string_view text) {
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return reasonFor(errno);
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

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

/// A hidden name next to `file` that nothing uses yet. Short and our own, so that a long target
/// name cannot make it too long.
std::filesystem::path temporaryName(const std::filesystem::path& file) {
    static std::atomic<unsigned> serial{0};
    std::filesystem::path name = file;
    name.replace_filename(".volarium-" + std::to_string(::getpid()) + "-" +
                          std::to_string(serial++) + ".tmp");
    return name;
}

/// Makes a new temporary file next to `file`, or says why it cannot.
std::optional<std::string> makeTemporaryFile(const std::filesystem::path& file,
                                             std::unique_ptr<TemporaryFile>& out) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int anonymous = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (anonymous >= 0) {
        out = std::make_unique<TemporaryFile>(folder, anonymous, false);
        return std::nullopt;
    }
    // File systems without unnamed files say so in one of these; anything else is the folder's.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return reasonFor(errno);
    }
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path tempPath = temporaryName(file);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            out = std::make_unique<TemporaryFile>(std::move(tempPath), fd, true);
            return std::nullopt;
        }
        if (errno != EEXIST || attempt >= 100) {
            return reasonFor(errno);
        }
    }
}

/// Gives the complete temporary file a hidden name beside `file`, where it can be renamed over it.
std::optional<std::string> nameBeside(TemporaryFile& temp, const std::filesystem::path& file) {
    if (temp.named()) {
        return std::nullopt;
    }
    for (int attempt = 0; !temp.link(temporaryName(file)); ++attempt) {
        if (errno != EEXIST || attempt >= 100) {
            return reasonFor(errno);
        }
    }
    return std::nullopt;
}

FileResult cannot(const std::filesystem::path& target, std::string_view action,
                  const std::string& why) {
    return {false, target.string() + ": " + std::string(action) + ": " + why};
}

}  // namespace

/// A device, pipe or socket open for writing straight through.
class OpenStream {
public:
    explicit OpenStream(int fd) : fd_(fd) {}
    OpenStream(const OpenStream&) = delete;
    OpenStream& operator=(const OpenStream&) = delete;
    ~OpenStream() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int fd() const { return fd_; }
    /// Closes the descriptor; Linux frees it even when close reports an error.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

FileWriter::FileWriter() = default;
FileWriter::~FileWriter() = default;
FileWriter::FileWriter(FileWriter&&) noexcept = default;
FileWriter& FileWriter::operator=(FileWriter&&) noexcept = default;

FileResult FileWriter::open(const std::filesystem::path& target, std::string_view action) {
    target_ = target;
    action_ = action;
    temp_.reset();
    stream_.reset();
    if (writesStraightThrough(target)) {
        std::string why;
        const int fd = openStraightThrough(target, why);
        if (fd < 0) {
            return failed(why);
        }
        stream_ = std::make_unique<OpenStream>(fd);
        return {true, {}};
    }
    Destination destination;
    if (const auto refused = findDestination(target, destination)) {
        return failed(*refused);
    }
    file_ = destination.file;
    if (const auto why = makeTemporaryFile(destination.file, temp_)) {
        return failed(*why);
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

int FileWriter::fd() const {
    if (stream_) {
        return stream_->fd();
    }
    return temp_ ? temp_->fd() : -1;
}

bool FileWriter::straightThrough() const {
    return stream_ != nullptr;
}

FileResult FileWriter::write(std::string_view text) {
    if (const auto why = writeAll(fd(), text)) {
        return failed(*why);
    }
    return {true, {}};
}

FileResult FileWriter::complete() {
    if (stream_) {
        return {true, {}};
    }
    if (!temp_) {
        return failed("the file was not opened");
    }
    if (::fsync(temp_->fd()) != 0) {
        return failed(reasonFor(errno));
    }
    // Named while still open: an unnamed file can be linked only through its descriptor.
    if (const auto why = nameBeside(*temp_, file_)) {
        return failed(*why);
    }
    if (temp_->close() != 0) {
        return failed(reasonFor(errno));
    }
    return {true, {}};
}

FileResult FileWriter::putInPlace() {
    if (stream_) {
        const int closed = stream_->close();
        stream_.reset();
        return closed == 0 ? FileResult{true, {}} : failed(reasonFor(errno));
    }
    if (!temp_ || temp_->fd() >= 0) {
        return failed("the file was not completed");
    }
    if (::rename(temp_->path().c_str(), file_.c_str()) != 0) {
        return failed(reasonFor(errno));
    }
    temp_->keep();
    temp_.reset();
    return {true, {}};
}

FileResult FileWriter::commit() {
    if (const FileResult completed = complete(); !completed.ok) {
        return completed;
    }
    return putInPlace();
}

FileResult FileWriter::failed(const std::string& why) const {
    return cannot(target_, action_, why);
}

FileResult FileWriter::openWith(const std::filesystem::path& target, std::string_view text,
                                std::string_view action) {
    if (const FileResult opened = open(target, action); !opened.ok) {
        return opened;
    }
    return write(text);
}

FileResult writeFile(const std::filesystem::path& target, std::string_view text,
                     std::string_view action) {
    FileWriter file;
    if (const FileResult written = file.openWith(target, text, action); !written.ok) {
        return written;
    }
    return file.commit();
}

FileResult createFileWhole(const std::filesystem::path& target, std::string_view text,
                           std::string_view action, bool& exists) {
    exists = false;
    if (!namesAFile(target)) {
        return cannot(target, action, "no file name given");
    }
    std::unique_ptr<TemporaryFile> temp;
    if (const auto why = makeTemporaryFile(target, temp)) {
        return cannot(target, action, *why);
    }
    if (const auto why = writeAll(temp->fd(), text)) {
        return cannot(target, action, *why);
    }
    if (::fsync(temp->fd()) != 0) {
        return cannot(target, action, reasonFor(errno));
    }
    // A link never replaces a file, so a run that made the same file first keeps it. The
    // temporary name, where there is one, goes with the temporary file.
    const bool linked =
        temp->named() ? ::link(temp->path().c_str(), target.c_str()) == 0 : temp->link(target);
    if (!linked) {
        exists = errno == EEXIST;
        return exists ? FileResult{true, {}} : cannot(target, action, reasonFor(errno));
    }
    if (temp->path() == target) {
        temp->keep();  // an unnamed file now bears the target's name; a named one's goes
    }
    return {true, {}};
}

FileResult checkCanWrite(const std::filesystem::path& target, std::string_view action) {
    if (writesStraightThrough(target)) {
        const auto why = checkStraightThrough(target);
        return why ? cannot(target, action, *why) : FileResult{true, {}};
    }
    Destination destination;
    if (const auto refused = findDestination(target, destination)) {
        return cannot(target, action, *refused);
    }
    std::unique_ptr<TemporaryFile> temp;  // removed again on the way out
    if (const auto why = makeTemporaryFile(destination.file, temp)) {
        return cannot(target, action, *why);
    }
    return {true, {}};
}

}  // namespace volarium
