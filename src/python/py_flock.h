#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "session/flock_session.h"

namespace volarium {

/// The Python Flock around a session: refuses a second caller while a step runs without the
/// interpreter's lock, and a flock whose step failed part-way, whose state nobody can vouch for.
class PyFlock {
public:
    explicit PyFlock(std::unique_ptr<FlockSession> session) : session_(std::move(session)) {}

    /// Held for every call that reads or changes the flock.
    class Use {
    public:
        explicit Use(PyFlock& flock);
        ~Use() { flock_.busy_.store(false); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        FlockSession& session() { return *flock_.session_; }
        /// After this the flock refuses every call, saying why.
        void fail(const std::string& why) { flock_.broken_ = why; }

    private:
        PyFlock& flock_;
    };

private:
    std::unique_ptr<FlockSession> session_;
    std::atomic<bool> busy_{false};
    std::string broken_;
};

}  // namespace volarium
