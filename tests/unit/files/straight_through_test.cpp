// Outputs to what is not a regular file: a device, a pipe or a socket takes the text as it is
// written, as standard output does, with no temporary file beside it and no name changed.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/config_file_name.h"
#include "files/atomic_write.h"
#include "files/straight_through.h"
#include "support/pipe_reader.h"
#include "unit/config/temp_folder.h"

namespace volarium {
namespace {

namespace fs = std::filesystem;
using test::PipeReader;
using test::TempFolder;

std::size_t filesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(StraightThrough, APipeASocketAndTheirDescriptorsTakeTheTextAsItIs) {
    TempFolder folder;
    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    int socketEnds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, socketEnds), 0);
    const fs::path listening = folder / "socket";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, listening.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);

    const struct {
        const char* what;
        fs::path path;
        std::function<int()> readEnd;
        int writeEnd;  ///< ours, closed once written so that the reader's input ends; -1: none
    } cases[] = {
        {"a named pipe", fifo, [&] { return ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC); }, -1},
        // As bash's >(...) names the pipe it makes.
        {"a pipe by its descriptor", "/dev/fd/" + std::to_string(pipeEnds[1]),
         [&] { return pipeEnds[0]; }, pipeEnds[1]},
        {"a socket by its descriptor", "/proc/self/fd/" + std::to_string(socketEnds[1]),
         [&] { return socketEnds[0]; }, socketEnds[1]},
        {"a listening socket", listening, [&] { return ::accept(listener, nullptr, nullptr); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(writesStraightThrough(c.path));
        EXPECT_TRUE(checkCanWrite(c.path).ok);
        EXPECT_EQ(configurationFileName(c.path.string()), c.path.string());
        PipeReader reader(c.readEnd);
        const FileResult written = writeFile(c.path, "written through\n");
        EXPECT_TRUE(written.ok) << written.error;
        if (c.writeEnd >= 0) {
            ::close(c.writeEnd);
        }
        EXPECT_EQ(reader.text(), "written through\n");
    }
    ::close(listener);
    EXPECT_EQ(filesIn(folder.path()), 2u);  // the pipe and the socket: nothing beside them
}

TEST(StraightThrough, DevicesAreWrittenAsTheyAreAndSayWhyTheyCannotBe) {
    EXPECT_TRUE(writesStraightThrough("/dev/null"));
    EXPECT_TRUE(checkCanWrite("/dev/null").ok);
    EXPECT_TRUE(writeFile("/dev/null", "nothing").ok);
    EXPECT_EQ(configurationFileName("/dev/null"), "/dev/null");  // no /dev/null.ini
    EXPECT_EQ(writeFile("/dev/full", "too much").error,
              "/dev/full: cannot save: No space left on device");
    // A regular file, a file yet to be made, a folder: none is written through.
    TempFolder folder;
    test::writeBytes(folder / "plain", "text");
    for (const fs::path& path : {folder / "plain", folder / "absent", folder.path()}) {
        EXPECT_FALSE(writesStraightThrough(path)) << path;
    }
}

}  // namespace
}  // namespace volarium
