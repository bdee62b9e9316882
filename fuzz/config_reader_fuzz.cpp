// libFuzzer's entry point for the configuration reader: ./dev fuzz builds and runs it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config_reader_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = volarium::checkConfigurationReader(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "configuration reader: %s\n", fault.c_str());
        std::abort();  // the fuzzer keeps the input in fuzz/crashes
    }
    return 0;
}
