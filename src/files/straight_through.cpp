/*
 * Decides whether an output is a device, pipe or socket, and opens or checks it as such. Opening
 * tries the plain way first; only a socket, which refuses that, goes on to the search of this
 * process's descriptors and then to a connection. A failing step leaves its reason in errno, which
 * is saved before another call can change it and turned into words at the end.
 */
#include "files/straight_through.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace volarium {

namespace {

std::string reasonFor(int error) {
    return std::error_code(error, std::generic_category()).message();
}

/// A copy of this process's own descriptor for the socket `socket` describes, or -1.
int ownDescriptorFor(const struct stat& socket) {
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr) {
        return -1;
    }
    int copy = -1;
    while (const dirent* entry = ::readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        struct stat st {};
        // Entries that are not plain numbers, such as "." and "..", are skipped, as are
        // descriptors that cannot be examined.
        if (*end != '\0' || end == entry->d_name || ::fstat(static_cast<int>(fd), &st) != 0) {
            continue;
        }
        if (st.st_dev == socket.st_dev && st.st_ino == socket.st_ino) {
            // A duplicate, so that the caller can close what it gets without closing the process's
            // own descriptor.
            copy = ::fcntl(static_cast<int>(fd), F_DUPFD_CLOEXEC, 0);
            break;
        }
    }
    ::closedir(folder);
    return copy;
}

/// A stream connected to the socket listening at `path`, or -1 with errno set.
int connectTo(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // With >= one byte stays free for the closing zero, which the zeroed address already holds:
    // where sun_path has 108 bytes, a path of 107 fits and one of 108 is refused.
    if (path.native().size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.native().size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

bool writesStraightThrough(const std::filesystem::path& path) {
    struct stat st {};
    // stat follows links, so a link is judged by what it leads to; a path that does not exist yet
    // gives false.
    return ::stat(path.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ||
                                              S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

int openStraightThrough(const std::filesystem::path& path, std::string& why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        return fd;
    }
    int error = errno;
    // A socket cannot be opened as a file: it is reached through a descriptor or connected to.
    struct stat st {};
    // ENXIO can also come from a device or pipe, so the type is checked before treating the path
    // as a socket.
    if (error == ENXIO && ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) {
        fd = ownDescriptorFor(st);
        if (fd < 0) {
            fd = connectTo(path);
            error = errno;
        }
        if (fd >= 0) {
            return fd;
        }
    }
    why = reasonFor(error);
    return -1;
}

std::optional<std::string> checkStraightThrough(const std::filesystem::path& path) {
    // AT_EACCESS asks for the effective user and group, the ones open would be judged by.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return reasonFor(errno);
    }
    return std::nullopt;
}

}  // namespace volarium
