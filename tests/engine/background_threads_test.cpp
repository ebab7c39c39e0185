// The background threads' processor time on the system's own clocks, read
// as the frame pacer reads it while threads join, work and leave.
#include "engine/Util/BackgroundThreads.h"
#include "platform/clock/Clock.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Keeps the calling thread busy until it has taken that much processor time
// since this began; returns what it took.
int64_t Spin(int64_t counts)
{
    platform::Clock& clock = platform::GetClock();
    const platform::ThreadTimer self = clock.CallingThreadTimer();
    const int64_t start = clock.ThreadProcessorTime(self);
    int64_t spent = 0;
    while (spent < counts)
        spent = clock.ThreadProcessorTime(self) - start;
    return spent;
}

TEST(BackgroundThreads, AThreadsTimeCountsWhileItWorksAndAfterItLeavesButNoOtherThreads)
{
    platform::SetClock(nullptr); // the system's clocks
    const int64_t ms = platform::GetClock().Frequency() / 1000;
    const int64_t before = BackgroundThreads::Total();
    Spin(5 * ms);
    EXPECT_EQ(BackgroundThreads::Total(), before) << "a thread that is no member";

    // The member is still at work (half way through a job) when the main
    // thread looks.
    std::mutex lock;
    std::condition_variable changed;
    int64_t spent = -1;
    bool goOn = false;
    std::thread worker([&] {
        BackgroundThreads::Member member;
        const int64_t halfWay = Spin(10 * ms);
        std::unique_lock<std::mutex> held(lock);
        spent = halfWay;
        changed.notify_all();
        changed.wait(held, [&] { return goOn; });
        held.unlock();
        spent += Spin(10 * ms);
    });
    {
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [&] { return spent >= 0; });
        EXPECT_GE(BackgroundThreads::Total() - before, spent);
        goOn = true;
    }
    changed.notify_all();
    worker.join();
    const int64_t after = BackgroundThreads::Total();
    EXPECT_GE(after - before, spent);
    Spin(5 * ms);
    EXPECT_EQ(BackgroundThreads::Total(), after) << "the member left";
}

TEST(BackgroundThreads, TheTotalOnlyGrowsWhileThreadsJoinAndLeave)
{
    platform::SetClock(nullptr);
    const int64_t ms = platform::GetClock().Frequency() / 1000;
    constexpr int kThreads = 4, kJobs = 40;
    const int64_t before = BackgroundThreads::Total();
    std::atomic<int64_t> spent{0};
    std::atomic<int> working{kThreads};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            for (int job = 0; job < kJobs; ++job) {
                BackgroundThreads::Member member;
                spent += Spin(ms / 4);
            }
            --working;
        });
    int64_t last = before;
    bool grew = true;
    while (working > 0) {
        const int64_t total = BackgroundThreads::Total();
        grew = grew && total >= last;
        last = total;
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(grew);
    EXPECT_GE(BackgroundThreads::Total() - before, spent.load());
}

} // namespace
