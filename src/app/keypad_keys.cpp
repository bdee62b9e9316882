/*
 * Looks a pressed key up among the command table's keypad shortcuts, gathered once on first use,
 * and tells the caller to run a command, swallow the key or leave it to Qt.
 */
#include "app/keypad_keys.h"

#include <QKeySequence>
#include <QString>
#include <utility>
#include <vector>

#include "app/commands.h"

namespace volarium {

namespace {

/// The commands bound to keypad keys, with their keys.
const std::vector<std::pair<QKeyCombination, int>>& keypadBindings() {
    static const auto bindings = [] {
        std::vector<std::pair<QKeyCombination, int>> found;
        for (const Command& c : commandTable()) {
            const QKeySequence key = QKeySequence::fromString(
                QString::fromUtf8(c.key.data(), static_cast<qsizetype>(c.key.size())));
            if (key.count() == 1 && key[0].keyboardModifiers().testFlag(Qt::KeypadModifier)) {
                found.emplace_back(key[0], static_cast<int>(c.id));
            }
        }
        return found;
    }();
    return bindings;
}

}  // namespace

std::optional<int> keypadCommand(QKeyCombination key) {
    if (!key.keyboardModifiers().testFlag(Qt::KeypadModifier)) {
        return std::nullopt;
    }
    for (const auto& [bound, id] : keypadBindings()) {
        // Compares all modifiers too: Ctrl with keypad 6 does not match a binding for plain keypad
        // 6, and falls to the digit test below, which gives 0.
        if (bound == key) {
            return id;
        }
    }
    if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) {
        return 0;
    }
    return std::nullopt;
}

}  // namespace volarium
