#include "headless/run_summary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

#include "config/atomic_write.h"

namespace volarium {

namespace {

/// A CSV field as RFC 4180 writes it.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string reasonFor(int error) {
    return std::error_code(error, std::generic_category()).message();
}

FileResult cannotAppend(const std::string& path, const std::string& why) {
    return {false, path + ": cannot add the summary: " + why};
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

/// The file's first line, without its end; empty for an empty file. Reads only as far as the
/// header could reach.
std::optional<std::string> firstLine(int fd, std::size_t longest, std::string& why) {
    std::string text(longest + 1, '\0');
    const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
    if (got < 0) {
        why = reasonFor(errno);
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(got));
    return text.substr(0, text.find('\n'));
}

/// Root may write any file, so the permission bits say it first: a file nobody may write is
/// kept, as a save keeps it.
FileResult checkWritable(int fd, const std::string& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return cannotAppend(path, reasonFor(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return cannotAppend(path, "this is not a regular file");
    }
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return cannotAppend(path, "the file is read-only");
    }
    return {true, {}};
}

/// A file that holds rows already must hold them under `header`.
FileResult checkColumns(int fd, const std::string& path, const std::string& header) {
    std::string why;
    const std::optional<std::string> line = firstLine(fd, header.size(), why);
    if (!line) {
        return cannotAppend(path, why);
    }
    if (!line->empty() && *line != header) {
        return cannotAppend(path, "its columns are not this run's");
    }
    return {true, {}};
}

}  // namespace

std::string RunSummary::header() const {
    std::string text;
    for (const Setting& setting : settings) {
        text += setting.name + ",";
    }
    text += "simulated_s";
    for (const StatisticField& field : kStatisticFields) {
        text += std::string(",") + field.column + "_final," + field.column + "_mean_second_half";
    }
    return text;
}

std::string RunSummary::row() const {
    std::string text;
    for (const Setting& setting : settings) {
        text += csvField(setting.value) + ",";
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
    return text;
}

FileResult checkCanAppendSummary(const std::string& path, const std::string& header) {
    const Descriptor file(::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno != ENOENT) {
            return cannotAppend(path, reasonFor(errno));
        }
        return checkCanWrite(path);
    }
    if (const FileResult writable = checkWritable(file.get(), path); !writable.ok) {
        return writable;
    }
    return checkColumns(file.get(), path, header);
}

FileResult appendSummary(const std::string& path, const std::string& header,
                         const std::string& row) {
    Descriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        return cannotAppend(path, reasonFor(errno));
    }
    // fcntl locks, unlike flock, also hold between the machines of a cluster sharing the file
    // over NFS.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    while (::fcntl(file.get(), F_SETLKW, &lock) != 0) {
        if (errno != EINTR) {
            return cannotAppend(path, reasonFor(errno));
        }
    }
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) {
        return cannotAppend(path, reasonFor(errno));
    }
    if (const FileResult writable = checkWritable(file.get(), path); !writable.ok) {
        return writable;
    }
    if (const FileResult columns = checkColumns(file.get(), path, header); !columns.ok) {
        return columns;
    }
    const std::string text = (st.st_size == 0 ? header + "\n" : std::string()) + row + "\n";
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(file.get(), next, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            // Nothing half-written: the file goes back to what it held.
            [[maybe_unused]] const int ignored = ::ftruncate(file.get(), st.st_size);
            return cannotAppend(path, reasonFor(error));
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return {true, {}};
}

}  // namespace volarium
