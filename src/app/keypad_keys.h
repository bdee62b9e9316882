#pragma once

#include <QKeyCombination>
#include <optional>

namespace volarium {

/// What a key of the numeric keypad runs, ahead of Qt's shortcut matching: on X11 that matching
/// drops the keypad modifier, so keypad 6 would run the main row's "6". The command whose key
/// is exactly this keypad key; 0 (nothing) for a keypad digit the table gives no command, since
/// a keypad digit is never a main-row digit; none for every other key, which the shortcuts
/// match as usual (the keypad's arrows without Num Lock, its minus).
std::optional<int> keypadCommand(QKeyCombination key);

}  // namespace volarium
