#pragma once

#include <utility>
#include <vector>

#include "sim/document_shell.h"

namespace volarium::test {

/// A window stand-in whose answers tests set and whose read-outs they inspect.
class FakeShell final : public DocumentShell {
public:
    bool threadDone = true;
    std::vector<int> countsShown;
    std::vector<int> shrinks;
    std::vector<int> ratesShown;
    /// The flock's size after each cut for slow frames, and the frame rate that made it.
    std::vector<std::pair<int, int>> cuts;

    bool renderThreadDone() const override { return threadDone; }
    void showFlyerCount(int count) override { countsShown.push_back(count); }
    void afterFlockShrink(int count) override { shrinks.push_back(count); }
    void showFrameRate(int fps) override { ratesShown.push_back(fps); }
    void flockCutForSlowFrames(int count, int fps) override { cuts.emplace_back(count, fps); }
};

}  // namespace volarium::test
