// The other end of a pipe or socket an output is written through.

#pragma once

#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

namespace volarium::test {

/// All that arrives on the descriptor `open` gives until its writers are gone, read on a thread
/// of its own, as opening a named pipe waits for its writer.
class PipeReader {
public:
    explicit PipeReader(std::function<int()> open)
        : thread_([this, open] {
              const int fd = open();
              char buffer[4096];
              for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
                  text_.append(buffer, static_cast<std::size_t>(n));
              }
              ::close(fd);
          }) {}
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    ~PipeReader() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    /// Waits for the writers to be gone.
    std::string text() {
        thread_.join();
        return text_;
    }

private:
    std::string text_;
    std::thread thread_;
};

}  // namespace volarium::test
