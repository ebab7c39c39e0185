#include "platform/system/ThreadPriority.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

int OwnNice() { return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))); }

} // namespace

// Background work gives way to the rest of the process, the helpers it
// starts included, and leaves the thread that started it as it was.
TEST(ThreadPriority, ALoweredThreadAndTheThreadsItStartsSitBelowTheProcess)
{
    const int before = OwnNice();
    int lowered = 0, helper = 0;
    bool done = false;
    std::thread background([&] {
        done = platform::LowerThreadPriority();
        lowered = OwnNice();
        std::thread([&] { helper = OwnNice(); }).join();
    });
    background.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(lowered, std::min(before + 10, 19));
    EXPECT_EQ(helper, lowered);
    EXPECT_EQ(OwnNice(), before);
}
