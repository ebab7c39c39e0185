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

} // namespace
