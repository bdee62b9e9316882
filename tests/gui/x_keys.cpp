/*
 * Sends a key press and release over a separate X connection and waits until Qt has delivered the
 * release to a widget. pressXKey() finds the keycode and installs its ReleaseCounter before
 * sending, so that the release cannot slip past. NumLock changes the lock state on the server,
 * which sendKey() copies into its events. The X functions are defined below the Qt code because
 * Xlib macros such as KeyRelease would break names like QEvent::KeyRelease.
 */
#include "x_keys.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace volarium::test {

namespace {

/// Counts the key releases of one key code that Qt delivers.
class ReleaseCounter : public QObject {
public:
    explicit ReleaseCounter(unsigned keycode) : keycode_(keycode) {}
    int count() const { return count_; }

protected:
    // Qt hands a key to the window object before the widget, so only widget targets count.
    // Returning false lets the event go on to its handler.
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && target->isWidgetType() &&
            static_cast<QKeyEvent*>(event)->nativeScanCode() == keycode_) {
            ++count_;
        }
        return false;
    }

private:
    unsigned keycode_;
    int count_ = 0;
};

// The X side, below the X headers' macros.
unsigned keycodeOf(unsigned long keysym);
void sendKey(unsigned long window, unsigned keycode);
void lockNumLock(bool on);

}  // namespace

NumLock::NumLock(bool on) {
    lockNumLock(on);
}
NumLock::~NumLock() {
    lockNumLock(false);
}

void pressXKey(QWidget& window, unsigned long keysym) {
    const unsigned keycode = keycodeOf(keysym);
    // Zero also stands for a display that could not be opened, so sendKey() is never reached
    // without a connection.
    ASSERT_NE(keycode, 0u) << "no key bears keysym " << keysym;
    ReleaseCounter releases(keycode);
    qApp->installEventFilter(&releases);
    sendKey(window.winId(), keycode);
    EXPECT_TRUE(QTest::qWaitFor([&] { return releases.count() > 0; }, 5000))
        << "the key never reached the window";
    qApp->removeEventFilter(&releases);
}

}  // namespace volarium::test

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace volarium::test {
namespace {

Display* display() {
    static Display* const connection = XOpenDisplay(nullptr);
    return connection;
}

unsigned keycodeOf(unsigned long keysym) {
    return display() == nullptr ? 0u : XKeysymToKeycode(display(), keysym);
}

void lockNumLock(bool on) {
    if (display() == nullptr) {
        return;
    }
    const unsigned mask = XkbKeysymToModifiers(display(), XK_Num_Lock);
    // The mask names the bits to change and the last argument their new values, so other locks
    // such as Caps Lock stay as they are.
    XkbLockModifiers(display(), XkbUseCoreKbd, mask, on ? mask : 0);
    XSync(display(), False);
}

/// The modifiers locked on the server (Num Lock, Caps Lock): the state a key event carries.
unsigned lockedModifiers() {
    XkbStateRec state{};
    XkbGetState(display(), XkbUseCoreKbd, &state);
    return state.locked_mods;
}

void sendKey(unsigned long window, unsigned keycode) {
    Display* d = display();
    XKeyEvent event{};
    event.display = d;
    event.window = window;
    event.root = DefaultRootWindow(d);
    event.subwindow = 0;
    event.time = CurrentTime;
    event.x = event.y = event.x_root = event.y_root = 1;
    // The server does not fill in the state of a sent event; without this Qt would see Num Lock as
    // off.
    event.state = lockedModifiers();
    event.keycode = keycode;
    event.same_screen = True;
    for (const int type : {KeyPress, KeyRelease}) {
        event.type = type;
        XSendEvent(d, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
    }
    XSync(d, False);
}

}  // namespace
}  // namespace volarium::test
