#include "app/menu_layout.h"

#include <algorithm>

namespace volarium {

const std::vector<CommandInfo>& commandTable() {
    static const std::vector<CommandInfo> table = {
        {40010, "Load Configuration...", ""},
        {40011, "Save Configuration...", ""},
        {40012, "&Start/Stop\tSpace", "Space"},
        {40020, "To &Landscape\tNumPad/", "Num+/"},
        {40021, "To &Boid\tNumPad*", "Num+*"},
        {40022, "Looking from &Above\tNumPad5", "Num+5"},
        {40023, "Looking &North\tNumPad8", "Num+8"},
        {40024, "Looking &East\tNumPad6", "Num+6"},
        {40025, "Looking &South\tNumPad2", "Num+2"},
        {40026, "Looking &West\tNumPad4", "Num+4"},
        {40030, "- Camera Distance\tUp Arrow", "Up"},
        {40031, "+ Camera Distance\tDown Arrow", "Down"},
        {40032, "+ Camera Elevation\tPage Up", "PgUp"},
        {40033, "- Camera Elevation\tPage Down", "PgDown"},
        {40034, "- Camera Rotation\tLeft Arrow", "Left"},
        {40035, "+ Camera Rotation\tRight Arrow", "Right"},
        {40036, "Centre Rotation\tHome", "Home"},
        {40037, "Change View\tEnd", "End"},
        {40038, "Previous Boid\tDelete", "Del"},
        {40039, "Next Boid\tInsert", "Ins"},
        {40040, "&Points\tSHIFT+F5", "Shift+F5"},
        {40041, "&Wireframe\tF5", "F5"},
        {40042, "&Unlit Flat Shading\tF6", "F6"},
        {40043, "&Flat Shading\tF7", "F7"},
        {40044, "&Gouraud Shading\tF8", "F8"},
        {40045, "&Add Flyer\t=", "="},
        {40046, "&Remove Flyer\t-", "-"},
        {40047, "+ Flyer Size\t]", "]"},
        {40048, "- Flyer Size\t[", "["},
        {40049, "Full &Numbering\tSHIFT+F1", "Shift+F1"},
        {40050, "&Mouse-over Numbering\tSHIFT+F2", "Shift+F2"},
        {40051, "N&o Numbering\tSHIFT+F3", "Shift+F3"},
        {40052, "&Tetrahedron\tCTRL+1", "Ctrl+1"},
        {40053, "&Small Bird\tCTRL+2", "Ctrl+2"},
        {40054, "&Animated Bird\tCTRL+3", "Ctrl+3"},
        {40055, "&White\t1", "1"},
        {40056, "&Yellow\t2", "2"},
        {40057, "&Pink\t3", "3"},
        {40058, "&Custom...\t4", "4"},
        // The menu text names Shift+N, so the key does what it says.
        {40060, "&None\tSHIFT+N", "Shift+N"},
        {40061, "&Wireframe Overlay\tF9", "F9"},
        {40062, "&Unlit Flat Shading\tF10", "F10"},
        {40063, "&Flat Shading\tF11", "F11"},
        {40064, "&Gouraud Shading\tF12", "F12"},
        {40065, "&Green\t6", "6"},
        {40066, "&Chequered\t7", "7"},
        {40067, "C&oastline\t8", "8"},
        {40068, "&None\tSHIFT+0", "Shift+0"},
        {40069, "&One Tower\tSHIFT+1", "Shift+1"},
        {40070, "&Two Towers\tSHIFT+2", "Shift+2"},
        {40071, "&Four Towers\tSHIFT+4", "Shift+4"},
        {40072, "&Pier\tSHIFT+5", "Shift+5"},
        {40073, "&Randomize Heightmap\tSHIFT+R", "Shift+R"},
        {40074, "&Flatten Heightmap\tSHIFT+F", "Shift+F"},
        {40075, "&Animate Sea\tSHIFT+A", "Shift+A"},
        {40080, "&Cohesion\tCTRL+C", "Ctrl+C"},
        {40081, "&Alignment\tCTRL+A", "Ctrl+A"},
        {40082, "&Separation\tCTRL+S", "Ctrl+S"},
        {40083, "&V-Formation Forming\tCTRL+V", "Ctrl+V"},
        {40084, "&Random Behaviour\tCTRL+R", "Ctrl+R"},
        {40085, "&Fixed Speed\tCTRL+I", "Ctrl+I"},
        {40086, "Show V-F&ormation Lines\tSHIFT+V", "Shift+V"},
        {40087, "Show &Land Avoidance\tSHIFT+L", "Shift+L"},
        {40088, "Fl&yer Attributes...\tF4", "F4"},
        {40090, "&Full Screen\tAlt+Enter", "Alt+Return"},
        {40091, "&Select Mode...\tF2", "F2"},
        {40092, "&800 x 600\tCTRL+6", "Ctrl+6"},
        {40093, "&1024 x 768\tCTRL+7", "Ctrl+7"},
        {40094, "Show &Control Panel\tTAB", "Tab"},
        {40095, "Set Background Colour\tF3", "F3"},
        {40099, "&About\tF1", "F1"},
        {40300, "", "Esc"},
        {57665, "E&xit\tESC", ""},
    };
    return table;
}

const CommandInfo* findCommand(int id) {
    const auto& table = commandTable();
    const auto it =
        std::find_if(table.begin(), table.end(), [id](const CommandInfo& c) { return c.id == id; });
    return it == table.end() ? nullptr : &*it;
}

namespace {

MenuEntry command(int id) {
    return {MenuEntry::Kind::Command, id, {}, {}};
}
MenuEntry separator() {
    return {MenuEntry::Kind::Separator, 0, {}, {}};
}
MenuEntry popup(std::string_view title, std::vector<MenuEntry> entries) {
    return {MenuEntry::Kind::Popup, 0, title, std::move(entries)};
}
/// Commands first..last, each id in turn.
std::vector<MenuEntry> commands(int first, int last) {
    std::vector<MenuEntry> entries;
    for (int id = first; id <= last; ++id) {
        entries.push_back(command(id));
    }
    return entries;
}
std::vector<MenuEntry> join(std::initializer_list<std::vector<MenuEntry>> runs) {
    std::vector<MenuEntry> entries;
    for (const auto& run : runs) {
        entries.insert(entries.end(), run.begin(), run.end());
    }
    return entries;
}

}  // namespace

const std::vector<MenuEntry>& menuBar() {
    static const std::vector<MenuEntry> bar = {
        popup("&Main", {command(40010), command(40011), separator(), command(40012), separator(),
                        command(57665)}),
        popup("&Camera", join({commands(40020, 40026),
                               {separator(), command(40031), command(40030), command(40032),
                                command(40033), command(40035), command(40034), command(40036),
                                separator(), command(40037), command(40039), command(40038)}})),
        popup("&Boids", join({commands(40040, 40044),
                              {separator()},
                              commands(40045, 40048),
                              {separator()},
                              commands(40049, 40051),
                              {separator()},
                              {popup("Flyer M&esh", commands(40052, 40054)),
                               popup("Flyer &Colour", commands(40055, 40058))}})),
        popup("&Landscape",
              join({{command(40060), separator()},
                    commands(40061, 40064),
                    {separator(), popup("&Style", commands(40065, 40067)), separator(),
                     popup("S&tructures", commands(40068, 40072)), separator(), command(40073),
                     command(40074), separator(), command(40075)}})),
        popup("B&ehaviour", join({commands(40080, 40084),
                                  {separator(), command(40085), separator(), command(40086),
                                   command(40087), separator(), command(40088)}})),
        popup("&Display", {command(40090), command(40091), separator(),
                           popup("Set &Window Size", commands(40092, 40093)), separator(),
                           command(40094), separator(), command(40095)}),
        popup("&Help", {command(40099)}),
    };
    return bar;
}

}  // namespace volarium
