#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace volarium {

/// Whether `path` names, through any links, an existing device, pipe or socket. An output there is
/// written straight through as it comes, as standard output is: no temporary file, no name
/// changed (a configuration gets no ".ini"), nothing to put in place.
bool writesStraightThrough(const std::filesystem::path& path);

/// Opens the device, pipe or socket at `path` for writing. A pipe waits for its reader, as a
/// shell's redirection does; a socket is one of this process's own descriptors (/dev/stdout on a
/// socket) or one listening at that name. Returns the descriptor, or -1 with `why` set.
int openStraightThrough(const std::filesystem::path& path, std::string& why);

/// Whether the device, pipe or socket at `path` may be written, without opening it: a pipe opened
/// to check would wait for its reader, and its closing would end the reader's input. The reason
/// in words when not.
std::optional<std::string> checkStraightThrough(const std::filesystem::path& path);

}  // namespace volarium
