#pragma once

#include <string>
#include <string_view>

namespace volarium {

/// Reads `bytes` as a configuration file and checks what any reader of outside input must
/// hold to: a failure says why in one line and changes nothing in the flock; a success writes
/// back as text that reads the same, and the flock it gives, saved, loads back unchanged with
/// every flyer's headings in range. Returns what went wrong, or nothing. Shared by the fuzzer
/// and the test that replays its corpus, so both check the same things.
std::string checkConfigurationReader(std::string_view bytes);

}  // namespace volarium
