#include "platform/userfolder/UserFiles.h"
#include "platform/userfolder/UserFolderLock.h"
#include "support/GuardedFile.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::UserFolderLock;

// One holder at a time, whether the other is in this process or another;
// the lock goes with its holder, a process that ends included.
TEST(UserFolderLock, OneHolderAtATimeAcrossProcesses)
{
    const std::string file = TestFolder() + "/folder.lock";
    std::string why;
    UserFolderLock first, second;
    ASSERT_EQ(first.Lock(file, why), UserFolderLock::Result::Locked) << why;
    EXPECT_EQ(second.Lock(file, why), UserFolderLock::Result::Taken);
    EXPECT_FALSE(second.IsLocked());

    // Another process sees the lock taken.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserFolderLock other;
        std::string childWhy;
        _exit(other.Lock(file, childWhy) == UserFolderLock::Result::Taken ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    first.Unlock();
    EXPECT_EQ(second.Lock(file, why), UserFolderLock::Result::Locked) << why;
    second.Unlock();

    // A process that ends holding the lock leaves it free.
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserFolderLock held;
        std::string childWhy;
        if (held.Lock(file, childWhy) != UserFolderLock::Result::Locked)
            _exit(1);
        _exit(0); // no unlock: the system lets it go
    }
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(first.Lock(file, why), UserFolderLock::Result::Locked) << why;
}

// The lock file is never made or opened through a link or in a missing folder.
TEST(UserFolderLock, NoLockThroughALinkOrWithoutAFolder)
{
    const std::string target = TestFolder() + "/elsewhere";
    const std::string link = TestFolder() + "/linked.lock";
    std::filesystem::create_symlink(target, link);
    std::string why;
    UserFolderLock lock;
    EXPECT_EQ(lock.Lock(link, why), UserFolderLock::Result::Unavailable);
    EXPECT_EQ(why, "it is a link to '" + target + "', which does not exist");
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(lock.Lock(TestFolder() + "/missing/folder.lock", why), UserFolderLock::Result::Failed);
    EXPECT_EQ(why, "No such file or directory");
}

// A lock file that this user may read but not write still locks the folder
// against a second copy; one that cannot be opened at all, or made where it
// is missing, is told apart from that.
TEST(UserFolderLock, AFileThatCannotBeWrittenLocksThroughReading)
{
    const struct {
        const char* what;
        bool there;
        bool noOpenAtAll;
        UserFolderLock::Result result;
    } cases[] = {
        {"read-only", true, false, UserFolderLock::Result::Locked},
        {"no open at all", true, true, UserFolderLock::Result::Unavailable},
        {"missing, the folder refusing it", false, false, UserFolderLock::Result::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gGuardedFile.path = TestFolder() + "/guarded.lock";
        std::filesystem::remove(gGuardedFile.path);
        if (c.there)
            std::ofstream(gGuardedFile.path) << "";
        gGuardedFile.noOpenAtAll = c.noOpenAtAll;
        platform::SetUserFileOpenFunction(GuardedOpen);
        std::string why;
        UserFolderLock guarded;
        EXPECT_EQ(guarded.Lock(gGuardedFile.path, why), c.result);
        platform::SetUserFileOpenFunction(nullptr);
        EXPECT_EQ(guarded.IsLocked(), c.result == UserFolderLock::Result::Locked);
        if (c.result != UserFolderLock::Result::Locked) {
            EXPECT_EQ(why, "Permission denied");
        }
        EXPECT_EQ(std::filesystem::exists(gGuardedFile.path), c.there);
        // Held through reading, the lock keeps a second holder out.
        if (guarded.IsLocked()) {
            UserFolderLock second;
            EXPECT_EQ(second.Lock(gGuardedFile.path, why), UserFolderLock::Result::Taken);
        }
    }
}

} // namespace
