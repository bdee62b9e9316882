// The flock's core in WebAssembly under node, without a page: the options as the command line
// takes them after --headless, the flock flown through the session the page flies, and its state
// hash printed as `volarium --headless OPTIONS --state-hash -` prints it, so the two builds can
// be held to the same bits. The run's outputs (--stats, --save, pictures) are not written; the
// time the frames took goes to standard error as the command line's summary line gives it.
//
//   node volarium_state_hash.js --seed 7 --flyers 200 --frames 600

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "session/flock_session.h"
#include "sim/state_hash.h"

int main(int argc, char** argv) {
    using namespace volarium;
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), argv + 1, argv + argc);
    const ParsedCommandLine line = parseCommandLine(args);
    if (!line.error.empty()) {
        std::fprintf(stderr, "volarium_state_hash: %s\n", line.error.c_str());
        return 2;
    }
    if (line.request != CommandRequest::Run) {
        std::fprintf(stderr,
                     "volarium_state_hash: takes the options of a run, not --help or "
                     "--version\n");
        return 2;
    }
    FlockSession session(line.options);
    if (const FileResult& ready = session.ready(); !ready.ok) {
        std::fprintf(stderr, "volarium_state_hash: %s\n", ready.error.c_str());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    session.advance(line.options.frames);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s\n", stateHashText(flockStateHash(session.doc())).c_str());
    const long long frames = line.options.frames;
    std::fprintf(stderr, "frames %lld, wall seconds %.3f, milliseconds per frame %.4f\n", frames,
                 seconds, frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0);
    return 0;
}
