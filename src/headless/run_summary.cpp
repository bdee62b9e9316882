#include "headless/run_summary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>
#include <thread>

#include "files/atomic_write.h"
#include "files/straight_through.h"

namespace volarium {

namespace {

std::string reasonFor(int error) {
    return std::error_code(error, std::generic_category()).message();
}

FileResult cannotAppend(const std::string& path, const std::string& why) {
    return {false, path + ": " + std::string(kCannotAddSummary) + ": " + why};
}

/// Closes the descriptor, which also drops its lock.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

/// `size` bytes from `offset`, fewer at the end of the file.
std::optional<std::string> readAt(int fd, long long offset, std::size_t size) {
    std::string text(size, '\0');
    const ssize_t got = ::pread(fd, text.data(), size, offset);
    if (got < 0) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(got));
    return text;
}

/// The fields of one CSV line as RFC 4180 counts them, or -1 when a quoted field is left open.
int csvFieldCount(std::string_view line) {
    int count = 1;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;  // a doubled quote inside a field toggles twice
        } else if (c == ',' && !quoted) {
            ++count;
        }
    }
    return quoted ? -1 : count;
}

/// Where a new row goes in the file open at `fd`: after what, and at which size.
struct AddPoint {
    std::string before;  ///< the header for an empty file, a line break after a last line
                         ///< (a whole row or the header) that has none, else nothing
    long long size = 0;
};

/// Where a row goes in the file open at `fd`, or why it is not one to add to: not a regular
/// file, read-only (root may write any file, so the permission bits say it first, as a save
/// keeps such a file), not beginning with `header`, or ending in a cut row.
std::optional<AddPoint> whereToAdd(int fd, const std::string& header, std::string& why) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = reasonFor(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "this is not a regular file";
        return std::nullopt;
    }
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        why = "the file is read-only";
        return std::nullopt;
    }
    const long long size = st.st_size;
    if (size == 0) {
        return AddPoint{header + "\n", size};
    }
    const std::optional<std::string> start = readAt(fd, 0, header.size() + 1);
    if (!start) {
        why = reasonFor(errno);
        return std::nullopt;
    }
    if (start->substr(0, start->find('\n')) != header) {
        why = "its first line is not this run's header";
        return std::nullopt;
    }
    const std::optional<std::string> end = readAt(fd, size - 1, 1);
    if (!end || end->size() != 1) {
        why = reasonFor(end ? EIO : errno);
        return std::nullopt;
    }
    if (*end == "\n") {
        return AddPoint{{}, size};
    }
    // The last line has no line break: reach back to the one before it.
    std::string last;
    for (long long from = size; from > 0;) {
        const long long chunk = std::min<long long>(from, 4096);
        from -= chunk;
        const std::optional<std::string> piece = readAt(fd, from, static_cast<std::size_t>(chunk));
        if (!piece) {
            why = reasonFor(errno);
            return std::nullopt;
        }
        last.insert(0, *piece);
        if (const std::size_t lineEnd = last.rfind('\n'); lineEnd != std::string::npos) {
            last.erase(0, lineEnd + 1);
            break;
        }
    }
    if (csvFieldCount(last) != csvFieldCount(header)) {
        why = "its last line is cut short";
        return std::nullopt;
    }
    return AddPoint{"\n", size};
}

/// Waits for the lock on the whole file, saying so once the wait grows long.
std::optional<std::string> lockWhole(int fd, const std::string& path, const LockWait& wait) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const auto start = std::chrono::steady_clock::now();
    bool said = false;
    for (;;) {
        if (::fcntl(fd, F_SETLK, &lock) == 0) {
            return std::nullopt;
        }
        if (errno != EACCES && errno != EAGAIN && errno != EINTR) {
            return reasonFor(errno);
        }
        if (wait.stopRequested && wait.stopRequested()) {
            return "stopped while waiting for the lock";
        }
        if (!said && wait.say && std::chrono::steady_clock::now() - start >= wait.patience) {
            struct flock holder = lock;
            const bool known = ::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
            wait.say("waiting for " +
                     (known ? "process " + std::to_string(holder.l_pid) + "'s"
                            : std::string("another process's")) +
                     " lock on " + path);
            said = true;
        }
        // Polled rather than blocked on, so that a stop or the note above is never held up.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

std::string RunSummary::header() const {
    std::string text;
    for (const Setting& setting : settings) {
        // Every column in one style, as the statistics' are: "flocking_radius".
        std::string column = setting.name;
        std::replace(column.begin(), column.end(), '-', '_');
        text += column + ",";
    }
    text += "simulated_s";
    for (const StatisticField& field : kStatisticFields) {
        text += std::string(",") + field.column + "_final," + field.column + "_mean_second_half";
    }
    if (hunt) {
        text +=
            ",attacks_final,catches_final,catches_per_attack,mean_closest_approach,"
            "mean_recovery_s";
    }
    return text;
}

std::string RunSummary::row() const {
    std::string text;
    for (const Setting& setting : settings) {
        text += quotedValue(setting.value) + ",";
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", simulatedSeconds);
    text += seconds;
    for (std::size_t k = 0; k < std::size(kStatisticFields); ++k) {
        const StatisticField& field = kStatisticFields[k];
        const bool measured = k < outcome.final.size();
        // A mean of counts has a fraction; every mean is written with four places.
        char mean[64];
        std::snprintf(mean, sizeof mean, "%.4f", measured ? outcome.secondHalfMean[k] : 0.0);
        text += "," + formatStatistic(field, measured ? outcome.final[k] : 0.0) + "," + mean;
    }
    if (hunt) {
        const auto value = [](const std::optional<double>& x, const char* format) {
            char number[64] = "";
            if (x) {
                std::snprintf(number, sizeof number, format, *x);
            }
            return "," + std::string(number);
        };
        text += "," + std::to_string(hunt->attacks) + "," + std::to_string(hunt->catches) +
                value(hunt->catchesPerAttack, "%.4f") + value(hunt->meanClosestApproach, "%.2f") +
                value(hunt->meanRecoverySeconds, "%.3f");
    }
    return text;
}

FileResult checkCanAppendSummary(const std::string& path, const std::string& header) {
    if (writesStraightThrough(path)) {
        return checkCanWrite(path, kCannotAddSummary);
    }
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno != ENOENT) {
            return cannotAppend(path, reasonFor(errno));
        }
        return checkCanWrite(path, kCannotAddSummary);
    }
    std::string why;
    if (!whereToAdd(file.get(), header, why)) {
        return cannotAppend(path, why);
    }
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return cannotAppend(path, reasonFor(errno));
    }
    return {true, {}};
}

SummaryFile::SummaryFile(std::string path, std::string header)
    : path_(std::move(path)), header_(std::move(header)) {}

SummaryFile::~SummaryFile() {
    if (fd_ >= 0) {
        ::close(fd_);  // which also lets the lock go
    }
}

FileResult SummaryFile::failed(const std::string& why) const {
    return cannotAppend(path_, why);
}

FileResult SummaryFile::lock(const LockWait& wait) {
    if (writesStraightThrough(path_)) {
        return checkCanWrite(path_, kCannotAddSummary);  // nothing to share: written through
    }
    if (::access(path_.c_str(), F_OK) != 0 && errno == ENOENT) {
        return checkCanWrite(path_, kCannotAddSummary);  // made whole by append
    }
    return lockExisting(wait);
}

FileResult SummaryFile::lockExisting(const LockWait& wait) {
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd_ < 0) {
        return failed(reasonFor(errno));
    }
    if (const auto why = lockWhole(fd_, path_, wait)) {
        return failed(*why);
    }
    std::string why;
    const std::optional<AddPoint> at = whereToAdd(fd_, header_, why);
    if (!at) {
        return failed(why);
    }
    before_ = at->before;
    size_ = at->size;
    return {true, {}};
}

FileResult SummaryFile::append(const std::string& row, const LockWait& wait) {
    if (fd_ < 0 && writesStraightThrough(path_)) {
        return writeFile(path_, header_ + "\n" + row + "\n", kCannotAddSummary);
    }
    if (fd_ < 0) {
        bool exists = false;
        const FileResult made =
            createFileWhole(path_, header_ + "\n" + row + "\n", kCannotAddSummary, exists);
        if (!made.ok || !exists) {
            return made;
        }
        // Another run made it first: add to it as to any other.
        if (const FileResult locked = lockExisting(wait); !locked.ok) {
            return locked;
        }
    }
    if (const auto why = writeAll(fd_, before_ + row + "\n")) {
        // Nothing half-written: the file goes back to what it held.
        [[maybe_unused]] const int ignored = ::ftruncate(fd_, size_);
        return failed(*why);
    }
    ::close(fd_);
    fd_ = -1;
    return {true, {}};
}

FileResult appendSummary(const std::string& path, const std::string& header, const std::string& row,
                         const LockWait& wait) {
    SummaryFile file(path, header);
    if (const FileResult locked = file.lock(wait); !locked.ok) {
        return locked;
    }
    return file.append(row, wait);
}

}  // namespace volarium
