// A run's files are put in place together: none takes its target's place until every one is
// complete, so one that cannot be completed leaves every earlier file as it was.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/pending_files.h"
#include "unit/config/temp_folder.h"

namespace volarium {
namespace {

namespace fs = std::filesystem;
using test::namesBelow;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

TEST(PendingFiles, NoneTakesItsPlaceUntilAllAreCompleteAndOneThatCannotBeLeavesAll) {
    TempFolder folder;
    fs::create_directories(folder / "sub");
    for (const char* name : {"a.csv", "sub/b.csv"}) {
        writeBytes(folder / name, "old");
    }
    {
        PendingFiles files;
        ASSERT_TRUE(files.add(folder / "a.csv", "new a").ok);
        EXPECT_EQ(readBytes(folder / "a.csv"), "old");  // complete, not yet in place
        // The last file's folder goes while it is written, as a full or failing disk would
        // stop it: it cannot be completed.
        FileWriter b;
        ASSERT_TRUE(b.open(folder / "sub" / "b.csv").ok);
        ASSERT_TRUE(b.write("new b").ok);
        fs::remove_all(folder / "sub");
        const FileResult added = files.add(std::move(b));
        EXPECT_FALSE(added.ok);
        EXPECT_EQ(added.error,
                  (folder / "sub" / "b.csv").string() + ": cannot save: No such file or directory");
    }  // the run gives up: nothing is put in place
    EXPECT_EQ(readBytes(folder / "a.csv"), "old");
    EXPECT_EQ(namesBelow(folder.path()), std::vector<std::string>{"a.csv"});

    fs::create_directories(folder / "sub");
    PendingFiles files;
    ASSERT_TRUE(files.add(folder / "a.csv", "new a").ok);
    ASSERT_TRUE(files.add(folder / "sub" / "b.csv", "new b").ok);
    ASSERT_TRUE(files.putInPlace().ok);
    EXPECT_EQ(readBytes(folder / "a.csv"), "new a");
    EXPECT_EQ(readBytes(folder / "sub" / "b.csv"), "new b");
    EXPECT_EQ(namesBelow(folder.path()), (std::vector<std::string>{"a.csv", "sub", "sub/b.csv"}));
}

}  // namespace
}  // namespace volarium
