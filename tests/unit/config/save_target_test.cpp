// What a save replaces: read-only files are refused, links are written through, names without a
// file part are refused, and a target can be checked before anything is written. The tests run
// as root too, who may write any file: read-only means no write permission for anyone.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/config_file_name.h"
#include "files/atomic_write.h"
#include "unit/config/temp_folder.h"

namespace volarium {
namespace {

namespace fs = std::filesystem;
using test::namesBelow;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

fs::perms permissionsOf(const fs::path& path) {
    return fs::status(path).permissions();
}

class SaveTarget : public ::testing::Test {
protected:
    TempFolder folder;

    /// Saves through both ways in: the check before a run and the save itself. Both must agree.
    void expectRefused(const fs::path& path, const std::string& reason) {
        const std::string message = path.string() + ": cannot save: " + reason;
        EXPECT_EQ(checkCanWrite(path).error, message);
        EXPECT_EQ(writeFile(path, "new").error, message);
    }
};

TEST_F(SaveTarget, AReadOnlyFileIsRefusedAndKept) {
    for (const fs::perms mode :
         {fs::perms::owner_read,
          fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
        const auto path = folder / "kept.ini";
        writeBytes(path, "old");
        fs::permissions(path, mode);
        expectRefused(path, "the file is read-only");
        EXPECT_EQ(readBytes(path), "old");
        EXPECT_EQ(permissionsOf(path), mode);
        EXPECT_EQ(namesBelow(folder.path()), std::vector<std::string>{"kept.ini"});
        fs::remove(path);
    }
}

TEST_F(SaveTarget, ReplacingAFileKeepsItsPermissionsAndOwner) {
    const auto path = folder / "shared.ini";
    writeBytes(path, "old");
    // Only root may give a file away; the tests run as root on the build machines.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    }
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write;
    fs::permissions(path, mode);
    ASSERT_TRUE(checkCanWrite(path).ok);
    const FileResult saved = writeFile(path, "new");
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(permissionsOf(path), mode);
    if (root) {
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 8765u);
    }
}

TEST_F(SaveTarget, ALinkIsWrittenThroughAndKept) {
    // A link in one folder to a file in another, by a relative path, through a second link.
    fs::create_directories(folder / "real");
    fs::create_directories(folder / "links");
    writeBytes(folder / "real" / "flock.ini", "old");
    fs::permissions(folder / "real" / "flock.ini", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("../real/flock.ini", folder / "links" / "first.ini");
    fs::create_symlink("first.ini", folder / "links" / "second.ini");
    const auto before = namesBelow(folder.path());

    for (const char* name : {"first.ini", "second.ini"}) {
        const auto link = folder / "links" / name;
        ASSERT_TRUE(checkCanWrite(link).ok);
        const FileResult saved = writeFile(link, std::string("through ") + name);
        ASSERT_TRUE(saved.ok) << saved.error;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(readBytes(folder / "real" / "flock.ini"), std::string("through ") + name);
        EXPECT_EQ(permissionsOf(folder / "real" / "flock.ini"),
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(namesBelow(folder.path()), before);
    }

    // A link to a read-only file is refused like the file itself.
    fs::permissions(folder / "real" / "flock.ini", fs::perms::owner_read);
    expectRefused(folder / "links" / "second.ini", "the file is read-only");
    EXPECT_EQ(readBytes(folder / "real" / "flock.ini"), "through second.ini");
}

TEST_F(SaveTarget, ADanglingLinkGetsItsFileAndALoopIsRefused) {
    // As the shell's ">" would: the file the link names is created, the link is kept.
    fs::create_symlink("made.ini", folder / "dangling.ini");
    ASSERT_TRUE(checkCanWrite(folder / "dangling.ini").ok);
    EXPECT_FALSE(fs::exists(folder / "made.ini"));
    ASSERT_TRUE(writeFile(folder / "dangling.ini", "new").ok);
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.ini"));
    EXPECT_EQ(readBytes(folder / "made.ini"), "new");

    fs::create_symlink("nowhere/made.ini", folder / "lost.ini");
    expectRefused(folder / "lost.ini", "No such file or directory");

    fs::create_symlink("loop-b.ini", folder / "loop-a.ini");
    fs::create_symlink("loop-a.ini", folder / "loop-b.ini");
    expectRefused(folder / "loop-a.ini", "Too many levels of symbolic links");
    EXPECT_EQ(namesBelow(folder.path()),
              (std::vector<std::string>{"dangling.ini", "loop-a.ini", "loop-b.ini", "lost.ini",
                                        "made.ini"}));
}

TEST_F(SaveTarget, OnlyARegularFileInAFolderThatExistsCanBeReplaced) {
    fs::create_directories(folder / "taken.ini");
    writeBytes(folder / "plain", "not a folder");
    const std::pair<fs::path, const char*> cases[] = {
        {folder / "taken.ini", "Is a directory"},
        {folder / "absent" / "a.ini", "No such file or directory"},
        {folder / "plain" / "a.ini", "Not a directory"},
        {folder.path() / "", "no file name given"},
        {folder / ".", "no file name given"},
        {folder / "..", "no file name given"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        expectRefused(path, reason);
    }
    EXPECT_EQ(namesBelow(folder.path()), (std::vector<std::string>{"plain", "taken.ini"}));
}

TEST_F(SaveTarget, TheCheckLeavesNothingBehind) {
    ASSERT_TRUE(checkCanWrite(folder / "new.ini").ok);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(ConfigFileName, ANameWithoutAFilePartGetsNoExtension) {
    // Left as it is, so that the save refuses it rather than writing a hidden ".ini".
    for (const char* name : {"", "adir/", "/", "adir/.", "adir/.."}) {
        EXPECT_EQ(configurationFileName(name), name);
    }
    EXPECT_EQ(configurationFileName("adir/.flock"), "adir/.flock.ini");
}

}  // namespace
}  // namespace volarium
