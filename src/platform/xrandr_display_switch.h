#pragma once

#include <memory>

#include "platform/display_switch.h"

namespace volarium {

/// Switches the X screen's size through RandR. Whatever happens to the program, the size it
/// found comes back: on `restore`, on destruction, at exit and, through `restoreAllDisplays`,
/// from the program's SIGINT and SIGTERM handling.
class XRandrDisplaySwitch final : public DisplaySwitch {
public:
    XRandrDisplaySwitch();
    ~XRandrDisplaySwitch() override;
    XRandrDisplaySwitch(const XRandrDisplaySwitch&) = delete;
    XRandrDisplaySwitch& operator=(const XRandrDisplaySwitch&) = delete;

    bool switchTo(unsigned width, unsigned height) override;
    void restore() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// Puts back every display an `XRandrDisplaySwitch` changed; safe to call more than once.
void restoreAllDisplays();

}  // namespace volarium
