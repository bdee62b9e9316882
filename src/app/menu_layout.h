#pragma once

#include <string_view>
#include <vector>

namespace volarium {

/// One command of the menus and keys: its id, its menu text (with mnemonic and key name after
/// a tab) and its key, in Qt's portable key text ("Shift+F5", "Num+/"), empty when it has none.
struct CommandInfo {
    int id;
    std::string_view text;
    std::string_view key;
};

/// Every command of the document and of the main frame, in id order. Esc (40300) has a key and
/// no menu item; the menus' Exit (57665) has a menu item and no key of its own.
const std::vector<CommandInfo>& commandTable();
/// The command with this id, or none.
const CommandInfo* findCommand(int id);

/// An entry of a menu: a command, a separator or a popup with entries of its own.
struct MenuEntry {
    enum class Kind { Command, Separator, Popup };
    Kind kind;
    int id = 0;              ///< the command, for Kind::Command
    std::string_view title;  ///< the popup's text, for Kind::Popup
    std::vector<MenuEntry> entries;
};

/// The menu bar: its popups in order, each with its entries in order.
const std::vector<MenuEntry>& menuBar();

}  // namespace volarium
