#pragma once

#include <string>

namespace volarium {

/// The name a configuration is saved under: `name` with ".ini" appended unless it already ends
/// in exactly ".ini" (so "a.INI" becomes "a.INI.ini"). A name with no file part ("", "adir/",
/// "adir/.") is returned as it is, for the save to refuse, and so is the name of an existing
/// device, pipe or socket ("/dev/stdout"), which the save writes straight through.
std::string configurationFileName(std::string name);

}  // namespace volarium
