// Keys pressed through the X server rather than made inside Qt: the window gets the server's
// key event and Qt maps it as it maps a user's key, with the server's Num Lock. QTest's key
// clicks skip that mapping, and it is where keypad keys and digits part.

#pragma once

#include <QWidget>

namespace volarium::test {

/// Locks or unlocks Num Lock on the X server for the life of this object, then unlocks it.
class NumLock {
public:
    explicit NumLock(bool on);
    ~NumLock();
    NumLock(const NumLock&) = delete;
    NumLock& operator=(const NumLock&) = delete;
};

/// Presses and releases the key that bears X keysym `keysym` (the unshifted symbol printed on
/// it, such as XK_KP_6 or XK_6), as the server delivers it to `window` with the locks that are
/// on; returns once Qt has handled the release.
void pressXKey(QWidget& window, unsigned long keysym);

}  // namespace volarium::test
