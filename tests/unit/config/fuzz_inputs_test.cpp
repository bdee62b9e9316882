// Every input the configuration reader's fuzzer keeps, replayed with the fuzzer's own checks:
// the seed corpus of saved files and each input that ever broke the reader.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_reader_check.h"
#include "unit/config/temp_folder.h"

namespace volarium {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FuzzInputs, EveryKeptInputPassesTheReadersChecks) {
    for (const char* folder : {"corpus", "crashes"}) {
        const auto files = filesIn(fs::path(VOLARIUM_FUZZ_INPUTS) / folder);
        EXPECT_FALSE(files.empty()) << folder;
        for (const auto& file : files) {
            EXPECT_EQ(checkConfigurationReader(test::readBytes(file)), "") << file;
        }
    }
}

}  // namespace
}  // namespace volarium
