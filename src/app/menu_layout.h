#pragma once

#include <string_view>
#include <vector>

#include "app/commands.h"

namespace volarium {

/// An entry of a menu: a command, a separator or a popup with entries of its own.
struct MenuEntry {
    enum class Kind { Command, Separator, Popup };
    Kind kind;
    CommandId id{};          ///< the command, for Kind::Command
    std::string_view title;  ///< the popup's text, for Kind::Popup
    std::vector<MenuEntry> entries;
};

/// The menu bar: its popups in order, each with its entries in order.
const std::vector<MenuEntry>& menuBar();

}  // namespace volarium
