// Configuration files on disk: the exact text written, reading it back in any spacing, and bad
// files and failed saves reported without losing anything.

#include "config/config_file.h"

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/config_file_name.h"
#include "unit/config/temp_folder.h"

namespace volarium {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// x, y, z, hHeading, vHeading, reqHHeading, reqVHeading, speed, reqSpeed
const FlyerRecord kFirst{123, -2, 567, -45, 3, 10, 0, 200, 212};
// Within each record the nine values differ, and the two records differ from each other in every
// field, so a value swapped between fields or flyers fails a comparison.
const FlyerRecord kSecond{-1, 0, 9, 179, -30, -180, 45, 1500, 99};

// The file runs across its rows, not in record order: X, H, req H, then Y, V, req V, then Z,
// speed, req speed. For kFirst that gives 123, -45, 10, then -2, 3, 0, then 567, 200, 212. The
// flyer count has four digits and no sign, while a field has a sign and is padded with zeros to at
// least four digits.
const char* const kTwoFlyers =
    "Volarium V0.92 Configuration File\n"
    "\n"
    "Number of Flyers >0002<\n"
    "\n"
    "Flyer 0001\n"
    "    X pos >+0123<    H Heading >-0045<    req H Heading >+0010<\n"
    "    Y pos >-0002<    V Heading >+0003<    req V Heading >+0000<\n"
    "    Z pos >+0567<    Speed     >+0200<    req Speed     >+0212<\n"
    "\n"
    "\n"
    "Flyer 0002\n"
    "    X pos >-0001<    H Heading >+0179<    req H Heading >-0180<\n"
    "    Y pos >+0000<    V Heading >-0030<    req V Heading >+0045<\n"
    "    Z pos >+0009<    Speed     >+1500<    req Speed     >+0099<\n"
    "\n"
    "\n";

/// Files in a folder, so that a test sees any temporary file left behind.
std::vector<std::string> listing(const std::filesystem::path& folder) {
    // Subfolders appear as names but are not entered, and the order is whatever the system
    // returns, so a caller that expects several names must sort them.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder that is
// removed when the test ends.
class ConfigFile : public ::testing::Test {
protected:
    TempFolder folder;
    const FlockConfiguration two{{kFirst, kSecond}};
};

TEST_F(ConfigFile, WritesTheExactText) {
    const auto path = folder / "two.ini";
    const FileResult saved = writeConfiguration(two, path);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(readBytes(path), kTwoFlyers);
    // Saving again replaces the file and leaves nothing else in the folder.
    ASSERT_TRUE(writeConfiguration(FlockConfiguration{{kSecond}}, path).ok);
    // The second save is shorter than the first. Reading back exactly one record shows that no
    // tail of the two-flyer text remains.
    EXPECT_EQ(readConfiguration(path).configuration.records, std::vector<FlyerRecord>{kSecond});
    EXPECT_EQ(listing(folder.path()), std::vector<std::string>{"two.ini"});
}

// Four digits are a minimum width, not a limit. kMin is the hard case: its magnitude, 2147483648,
// is one more than an int32 can hold, so it cannot be parsed as a positive int32 and then negated.
TEST_F(ConfigFile, ReadsBackWideAndExtremeValues) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const FlockConfiguration wide{{kFirst, {12345, -10000, 99999, kMin, kMax, 0, -1, 10000, 4}}};
    const auto path = folder / "wide.ini";
    ASSERT_TRUE(writeConfiguration(wide, path).ok);
    const LoadResult loaded = readConfiguration(path);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(loaded.configuration.count, 2);
    EXPECT_EQ(loaded.configuration.records, wide.records);
}

TEST_F(ConfigFile, SpacingLabelsAndLineEndsDoNotMatter) {
    std::string crlf;
    for (const char c : std::string(kTwoFlyers)) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // Only the text between '>' and '<' counts. The digits in "V0.92" and "Flyer 1" stand outside
    // brackets and must be skipped; fields may touch, be split by a lone carriage return, or end
    // the file without a newline.
    const std::string squeezed =
        "V0.92 >0002<\tFlyer 1 >+0123<>-0045<>+0010<\n>-0002< >+0003< >+0000<\r>+0567<"
        " >+0200< >+0212< Flyer 2\r\n\r\n>-0001<>+0179<>-0180<>+0000<>-0030<>+0045<\n"
        "        >+0009<   >+1500<   >+0099<";
    // Notes after a field's four digits, inside its brackets.
    std::string noted(kTwoFlyers);
    // Seven is the length of the bracketed field being replaced. The first search hits flyer 1's X
    // pos, the second flyer 2's speed, so a note is tried both as a bare space and as a word with
    // a tab.
    noted.replace(noted.find(">+0123<"), 7, ">+0123 <");
    noted.replace(noted.find(">+1500<"), 7, ">+1500 units\t<");
    for (const std::string& text : {crlf, squeezed, noted}) {
        const auto path = folder / "edited.ini";
        writeBytes(path, text);
        const LoadResult loaded = readConfiguration(path);
        ASSERT_TRUE(loaded.ok) << loaded.error;
        EXPECT_EQ(loaded.configuration.count, 2);
        EXPECT_EQ(loaded.configuration.records, two.records);
    }
}

struct BadFile {
    const char* contents;
    const char* error;
};

// A fault inside a field names the flyer and the field. A file that stops between flyers gives
// just the number of whole flyers read, and one that stops partway through a flyer adds the field
// that was due next.
TEST_F(ConfigFile, BadFilesYieldAnErrorNamingFileAndFault) {
    const std::string whole(kTwoFlyers);
    // The header still announces two flyers, but the text is cut before the second, hence "1 of
    // 2".
    const std::string flyer1 = whole.substr(0, whole.find("Flyer 0002"));
    const std::string count5 = "Number of Flyers >0005<\n";
    // Nine fields make one whole flyer. After count5 and one such line, two more fields are flyer
    // 2's X pos and H Heading, so the next one due is req H Heading, following the order of the
    // file's rows.
    const std::string nine =
        ">+0001< >+0001< >+0001< >+0001< >+0001< >+0001< >+0001< >+0001< "
        ">+0001<\n";
    const std::string files[][2] = {
        {"", "the file holds no flyer count, so it is not a configuration file"},
        {"Just some notes.\n", "the file holds no flyer count, so it is not a configuration file"},
        {"Number of Flyers >-001<", "the flyer count is not a number: '-' where a digit belongs"},
        {"Number of Flyers >00x5<", "the flyer count is not a number: 'x' where a digit belongs"},
        {"Number of Flyers >0020",
         "the flyer count is not a number: the file ends inside the field"},
        {count5 + nine + nine + nine, "the file ends after 3 of 5 flyers"},
        {flyer1, "the file ends after 1 of 2 flyers"},
        {count5 + nine + ">+0001< >+0001<",
         "the file ends after 1 of 5 flyers, before flyer 2, "
         "req H Heading"},
        {"Number of Flyers >9999<", "the file ends after 0 of 9999 flyers"},
        {count5 + ">+0001< >+00", "flyer 1, H Heading: the file ends inside the field"},
        {count5 + nine + ">+0001< >+< ", "flyer 2, H Heading: the field holds no digits"},
        {count5 + ">+0001< >+0001< >+0O01<", "flyer 1, req H Heading: 'O' where a digit belongs"},
        {count5 + nine + nine + ">+3000000000<", "flyer 3, X pos: the value is too large"},
        {count5 + ">+0001 >+0001<",
         "flyer 1, X pos: the field is not closed with '<' before the next '>'"},
    };
    for (const auto& [contents, error] : files) {
        SCOPED_TRACE(contents);
        const auto path = folder / "bad.ini";
        writeBytes(path, contents);
        const LoadResult loaded = readConfiguration(path);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.error, path.string() + ": " + error);
        // Flyers read before the fault are dropped too: the file with three whole flyers out of
        // five must also give no records and a count of 0.
        EXPECT_TRUE(loaded.configuration.records.empty());
        EXPECT_EQ(loaded.configuration.count, 0);
    }
}

TEST_F(ConfigFile, OnlyAnExistingRegularFileIsRead) {
    // The kind of file has to be checked before its contents are read, since reading until the end
    // would not return for an endless device.
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder / "missing.ini", "the file does not exist"},
        {folder.path(), "this is a folder, not a configuration file"},
        {"/dev/zero", "this is not a regular file"},  // would never end
    };
    for (const auto& [path, error] : cases) {
        const LoadResult loaded = readConfiguration(path);
        EXPECT_FALSE(loaded.ok);
        EXPECT_EQ(loaded.error, path.string() + ": " + error);
    }
}

TEST_F(ConfigFile, AFailedSaveSaysWhyAndLeavesTheFolderAsItWas) {
    writeBytes(folder / "plain", "not a folder");
    std::filesystem::create_directory(folder / "taken.ini");
    // The reasons are the system's own texts for ENOENT, ENOTDIR and EISDIR, so the test depends
    // on the wording of the C library.
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder / "absent" / "a.ini", "No such file or directory"},
        {folder / "plain" / "a.ini", "Not a directory"},
        {folder / "taken.ini", "Is a directory"},  // the rename, the last step, fails
    };
    for (const auto& [path, reason] : cases) {
        const FileResult saved = writeConfiguration(two, path);
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.error, path.string() + ": cannot save: " + reason);
    }
    EXPECT_EQ(readBytes(folder / "plain"), "not a folder");
    auto names = listing(folder.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"plain", "taken.ini"}));
    // The listing above does not look inside folders, so a temporary file left within taken.ini
    // needs this check of its own.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "taken.ini"));
}

/// Caps the size of any file this process writes, as a full disk would, until destroyed.
class FileSizeCap {
public:
    // Only the soft limit is lowered. The hard limit is copied from the saved one, because a
    // process without privileges could not raise it again in the destructor. The signal is ignored
    // before the cap is set, as its default action ends the process.
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        rlimit cap = saved_;
        cap.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    // Undone in reverse order: the limit goes back first, so no write can meet the cap once the
    // old signal handler is in place.
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the limit and the handler a second time, possibly in the middle of
    // another cap's life.
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

TEST_F(ConfigFile, AWriteThatFailsHalfwayKeepsTheOldFile) {
    const auto path = folder / "kept.ini";
    ASSERT_TRUE(writeConfiguration(two, path).ok);
    // Twenty flyers take 60 bytes of header and 205 bytes each, 4160 in all. The two-flyer text is
    // 470 bytes, so the cap of 480 is passed partway through the new text.
    const FlockConfiguration many{std::vector<FlyerRecord>(20, kFirst)};
    // Declared outside the block so that the result outlives the cap, which is lifted before the
    // checks run and the test framework may write its own files.
    FileResult saved;
    {
        FileSizeCap cap(std::string(kTwoFlyers).size() + 10);
        saved = writeConfiguration(many, path);
    }
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, path.string() + ": cannot save: File too large");
    EXPECT_EQ(readBytes(path), kTwoFlyers);
    // The partly written temporary file must be gone as well as the old file kept.
    EXPECT_EQ(listing(folder.path()), std::vector<std::string>{"kept.ini"});
}

// The match is on the exact ending ".ini", case included. An "ini" without its dot, or ".ini"
// followed by something else, gets the extension added.
TEST(ConfigFileName, AppendsIniUnlessTheNameEndsInIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/me/flock", "/home/me/flock.ini"},
        {"/home/me/flock.ini", "/home/me/flock.ini"},
        {"a.INI", "a.INI.ini"},
        {"a.ini.bak", "a.ini.bak.ini"},
        {"ini", "ini.ini"},
        {"a.in", "a.in.ini"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(configurationFileName(name), expected);
    }
}

}  // namespace
}  // namespace volarium
