// Runs of the headless mode in process, each in a folder of its own.

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "headless/headless_run.h"

namespace volarium::test {

namespace fs = std::filesystem;

inline std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The lines of a text, without their ends.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        all.push_back(line);
    }
    return all;
}

/// The comma-separated fields of a line, quotes not read.
inline std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> all;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        all.push_back(field);
    }
    return all;
}

class HeadlessRun : public ::testing::Test {
protected:
    fs::path dir;
    std::ostringstream out, err;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("volarium-headless-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    HeadlessEnvironment environment;

    /// Runs the headless mode with these options, as the program would after --headless.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "--headless");
        const ParsedCommandLine line = parseCommandLine(args);
        EXPECT_EQ(line.error, "");
        return runHeadless(line.options, out, err, environment);
    }
};

}  // namespace volarium::test
