#pragma once

#include <string>

namespace volarium {

class PageFront;

/// Carries out the window's command `name` ("orbit", "cohesion", "add-predator"; see the table
/// in page_commands.cpp) on the page: a setting through the page's options, as setOption sets
/// it, a camera operation through the camera's control. False for a command the page lacks.
bool pageCommand(PageFront& page, const std::string& name);

/// The command the window's key `key` gives, named as its menus name it ("Ctrl+C", "Num+8",
/// "Shift+F5", "PgUp", "="), carried out; false for a key the page has no command for.
bool pageKey(PageFront& page, const std::string& key);

/// Turns the camera as the window's mouse does: the rotation, elevation and distance sliders
/// moved by the steps given, each only when not 0.
void turnCamera(PageFront& page, int rotation, int elevation, int distance);

}  // namespace volarium
