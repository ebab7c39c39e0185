#include "platform/userfolder/UserFolder.h"
#include "support/TestFolder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Two copies of the game starting at once on a fresh account both make the
// data folder: the one whose mkdir comes second finds it made, no error.
TEST(UserFolder, AFolderMadeByAnotherAtTheSameMomentIsMade)
{
    for (int round = 0; round < 200; ++round) {
        const std::string path = TestFolder() + "/race" + std::to_string(round);
        bool first = false, second = false;
        std::thread other([&] { second = platform::MakeFolder(path); });
        first = platform::MakeFolder(path);
        other.join();
        ASSERT_TRUE(first && second) << "round " << round;
    }
}

// A file where the folder should be is no folder, and says so.
TEST(UserFolder, AFileInTheFoldersPlaceIsNotADirectory)
{
    const std::string path = TestFolder() + "/taken";
    std::ofstream(path) << "x";
    errno = 0;
    EXPECT_FALSE(platform::MakeFolder(path));
    EXPECT_EQ(errno, ENOTDIR);
}

// A folder that cannot be made says what holds its name, or the name of a
// folder above it: a file there is no directory, a link to nowhere is a link
// to nowhere.
TEST(UserFolder, AFolderThatCannotBeMadeSaysWhatHoldsItsName)
{
    const std::string base = TestFolder() + "/held";
    const struct {
        const char* what;
        std::string taken; // what holds a name on the way
        bool link;         // a link to nowhere rather than a file
        std::string why;
    } cases[] = {
        {"a file in its place", base + "/a/b", false, "Not a directory"},
        {"a file above it", base + "/a", false, "'" + base + "/a': Not a directory"},
        {"a link to nowhere in its place", base + "/a/b", true,
         "'" + base + "/a/b' is a link to '" + base + "/gone', which does not exist"},
        {"a link to nowhere above it", base + "/a", true,
         "'" + base + "/a' is a link to '" + base + "/gone', which does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(std::filesystem::path(c.taken).parent_path());
        if (c.link)
            std::filesystem::create_symlink(base + "/gone", c.taken);
        else
            std::ofstream(c.taken) << "x";
        std::string why;
        errno = 0;
        EXPECT_FALSE(platform::MakeFolderPath(base + "/a/b", why));
        EXPECT_EQ(errno, ENOTDIR);
        EXPECT_EQ(why, c.why);
        EXPECT_FALSE(std::filesystem::exists(base + "/gone"));
    }
}

} // namespace
