/*
 * Checks the menu bar and the command table against each other and against literal expectations.
 * One test flattens each top-level popup into a line of text, so that order, separators and
 * nesting are compared as strings. The other gathers the command ids from the same tree and
 * matches them with the table in both directions, then spot-checks texts and keys. Both walks
 * recurse, so submenus may nest to any depth.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/menu_layout.h"

namespace volarium {
namespace {

/// A menu as one line per popup: "&Main: 40010 40011 | 40012 | 57665", submenus in braces.
std::string render(const std::vector<MenuEntry>& entries) {
    std::string out;
    for (const MenuEntry& e : entries) {
        // The space goes before each entry but the first, so the text inside a submenu's braces
        // starts and ends without one.
        if (!out.empty()) {
            out += ' ';
        }
        switch (e.kind) {
            case MenuEntry::Kind::Command:
                out += std::to_string(static_cast<int>(e.id));
                break;
            case MenuEntry::Kind::Separator:
                out += '|';
                break;
            case MenuEntry::Kind::Popup:
                out += std::string(e.title) + " {" + render(e.entries) + "}";
                break;
        }
    }
    return out;
}

TEST(MenuLayout, TheMenuBarInItsOrder) {
    std::vector<std::string> lines;
    for (const MenuEntry& p : menuBar()) {
        // Stops at a stray top-level command or separator, which has no place in the
        // one-line-per-popup form.
        ASSERT_EQ(p.kind, MenuEntry::Kind::Popup);
        lines.push_back(std::string(p.title) + ": " + render(p.entries));
    }
    const std::vector<std::string> expected = {
        "&Main: 40010 40011 | 40012 | 57665",
        "&Camera: 40020 40021 40022 40023 40024 40025 40026 | 40031 40030 40032 40033 40035 "
        "40034 40036 40027 | 40037 40039 40038",
        "&Boids: 40040 40041 40042 40043 40044 | 40045 40046 40047 40048 | 40049 40050 40051 | "
        "Flyer M&esh {40052 40053 40054} Flyer &Colour {40055 40056 40057 40058}",
        "&Landscape: 40060 | 40061 40062 40063 40064 | &Style {40065 40066 40067} | "
        "S&tructures {40068 40069 40070 40071 40072} | 40073 40074 | 40075",
        "B&ehaviour: 40080 40081 40082 40083 40084 | 40085 | 40086 40087 | 40088",
        "&Predators: 40200 40201 | 40202 | 40203 | 40204",
        "&Display: 40090 40091 | Set &Window Size {40092 40093} | 40094 | 40095 | 40096",
        "&Help: 40099",
    };
    EXPECT_EQ(lines, expected);
}

// Adds to `ids` through the recursion; a multiset, because a set would hide a command placed in
// two menus.
void collect(const std::vector<MenuEntry>& entries, std::multiset<int>& ids) {
    for (const MenuEntry& e : entries) {
        if (e.kind == MenuEntry::Kind::Command) {
            ids.insert(static_cast<int>(e.id));
        } else if (e.kind == MenuEntry::Kind::Popup) {
            collect(e.entries, ids);
        }
    }
}

TEST(MenuLayout, EveryCommandOnceWithItsTextAndOneKeyEach) {
    std::multiset<int> inMenus;
    collect(menuBar(), inMenus);
    std::set<std::string_view> keys;
    for (const Command& c : commandTable()) {
        const int id = static_cast<int>(c.id);
        EXPECT_EQ(inMenus.count(id), c.id == CommandId::Escape ? 0u : 1u) << id;  // no Esc item
        // Commands without a key are left out, since several empty keys would count as one key
        // bound twice.
        if (!c.key.empty()) {
            EXPECT_TRUE(keys.insert(c.key).second) << "key " << c.key << " bound twice";
        }
    }
    // With one appearance per command proved above, equal totals rule out menu ids the table
    // lacks, and also a table row entered twice.
    EXPECT_EQ(inMenus.size(), commandTable().size() - 1);
    for (const int id : inMenus) {
        EXPECT_NE(findCommand(static_cast<CommandId>(id)), nullptr) << id;
    }
    // The text after the tab is for display and may be spelt unlike the bound key: "Delete" beside
    // "Del". 57665 shows ESC but binds nothing, as 40300 holds that key and keys must be unique.
    const struct {
        int id;
        std::string_view text, key;
    } rows[] = {{40012, "&Start/Stop\tSpace", "Space"},
                {40020, "To &Landscape\tNumPad/", "Num+/"},
                {40038, "Previous Boid\tDelete", "Del"},
                {40045, "&Add Flyer\t=", "="},
                {40067, "C&oastline\t8", "8"},
                {40068, "&None\tSHIFT+0", "Shift+0"},
                {40090, "&Full Screen\tAlt+Enter", "Alt+Return"},
                {40201, "&Remove Predator\tCTRL+SHIFT+P", "Ctrl+Shift+P"},
                {40204, "Predator &Settings...\tSHIFT+F4", "Shift+F4"},
                {57665, "E&xit\tESC", ""},
                {40300, "", "Esc"}};
    for (const auto& r : rows) {
        const Command* c = findCommand(static_cast<CommandId>(r.id));
        ASSERT_NE(c, nullptr) << r.id;
        EXPECT_EQ(c->text, r.text);
        EXPECT_EQ(c->key, r.key);
    }
    EXPECT_EQ(findCommand(static_cast<CommandId>(12345)), nullptr);
}

}  // namespace
}  // namespace volarium
