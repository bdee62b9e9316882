#include "app/menu_layout.h"

namespace volarium {

namespace {

MenuEntry command(int id) {
    return {MenuEntry::Kind::Command, static_cast<CommandId>(id), {}, {}};
}
MenuEntry separator() {
    return {MenuEntry::Kind::Separator, {}, {}, {}};
}
MenuEntry popup(std::string_view title, std::vector<MenuEntry> entries) {
    return {MenuEntry::Kind::Popup, {}, title, std::move(entries)};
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
        popup("&Display",
              {command(40090), command(40091), separator(),
               popup("Set &Window Size", commands(40092, 40093)), separator(), command(40094),
               separator(), command(40095), separator(), command(40096)}),
        popup("&Help", {command(40099)}),
    };
    return bar;
}

}  // namespace volarium
