#include "engine/App/Application.h"
#include "engine/App/FramePacer.h"
#include "engine/App/TimerManager.h"
#include "engine/Util/BackgroundThreads.h"
#include "support/ScriptedPlatform.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A clock in milliseconds whose sleeps take their time, as real ones do.
struct PacedClock : ScriptedPlatform {
    PacedClock() { clock.SetSleepAdvances(true); }
};

// Frames of a fixed amount of work, paced; the sleep of each.
std::vector<int> PacedSleeps(PacedClock& platform, FramePacer& pacer, int workMs, int frames)
{
    std::vector<int> sleeps;
    for (int frame = 0; frame < frames; ++frame) {
        const int64_t before = platform.clock.Slept();
        platform.clock.Advance(workMs);
        const int slept = pacer.EndFrame();
        EXPECT_EQ(platform.clock.Slept() - before, slept);
        sleeps.push_back(slept);
    }
    return sleeps;
}

TEST(FramePacer, EachFrameTakesTheDisplaysPeriodOrTwiceItOrItsOwnTime)
{
    const struct {
        int refreshHz;
        int workMs;
        double turnMs; // from one frame's start to the next, on average
        const char* what;
    } cases[] = {
        {60, 2, 1000.0 / 60, "a still screen without sync sleeps the rest of each period"},
        {60, 13, 1000.0 / 60, "a busy frame that ends before the period sleeps the rest too"},
        {60, 18, 18, "a frame a little past the period (as a synced swap's may be) runs on"},
        {60, 25, 2000.0 / 60, "a frame that cannot meet the period keeps to half the rate"},
        {60, 40, 40, "a frame past two periods runs on"},
        {0, 2, 1000.0 / 60, "an unknown rate counts as 60 Hz"},
        {144, 2, 1000.0 / 144, "a fast display"},
        {50, 0, 20, "a clock that stood still during the frame"},
    };
    constexpr int kFrames = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PacedClock platform;
        FramePacer pacer;
        pacer.SetRefreshRate(c.refreshHz);
        pacer.Start();
        const std::vector<int> sleeps = PacedSleeps(platform, pacer, c.workMs, kFrames);
        // Whole milliseconds of sleep keep to the period on average: the
        // schedule carries each rounding into the next frame.
        EXPECT_NEAR(platform.clock.Counter(), kFrames * c.turnMs, 1.0);
        for (int slept : sleeps)
            EXPECT_NEAR(slept, std::max(0.0, c.turnMs - c.workMs), 1.0);
    }
}

TEST(FramePacer, HalfRateHoldsUntilFramesMeetThePeriodAgain)
{
    PacedClock platform;
    FramePacer pacer;
    pacer.SetRefreshRate(50);
    pacer.Start();
    EXPECT_EQ(PacedSleeps(platform, pacer, 4, 2), (std::vector<int>{16, 16}));
    EXPECT_EQ(pacer.GetPeriods(), 1);
    // One frame of 30 ms: two periods, 40 ms, for it and the frames after.
    EXPECT_EQ(PacedSleeps(platform, pacer, 30, 1), (std::vector<int>{10}));
    EXPECT_EQ(pacer.GetPeriods(), 2);
    std::vector<int> fast = PacedSleeps(platform, pacer, 4, FramePacer::kOnTimeToFullRate + 2);
    std::vector<int> expected(FramePacer::kOnTimeToFullRate - 1, 36);
    expected.insert(expected.end(), {16, 16, 16});
    EXPECT_EQ(fast, expected);
    EXPECT_EQ(pacer.GetPeriods(), 1);
    // A late frame among frames on time starts the count again.
    PacedSleeps(platform, pacer, 30, 1);
    PacedSleeps(platform, pacer, 4, FramePacer::kOnTimeToFullRate - 2);
    PacedSleeps(platform, pacer, 30, 1);
    EXPECT_EQ(PacedSleeps(platform, pacer, 4, FramePacer::kOnTimeToFullRate - 1),
              std::vector<int>(FramePacer::kOnTimeToFullRate - 1, 36));
    EXPECT_EQ(pacer.GetPeriods(), 2);
}

TEST(FramePacer, AFrameTakingMoreProcessorTimeThanThePeriodKeepsToHalfTheRateOrLess)
{
    // Frames of 4 ms that keep the process's threads busy for the given
    // processor time each (a software rasteriser drawing on every core).
    PacedClock platform;
    FramePacer pacer;
    pacer.SetRefreshRate(50);
    pacer.Start();
    const auto frames = [&](int processorMs, int count) {
        std::vector<int> sleeps;
        for (int i = 0; i < count; ++i) {
            platform.clock.AdvanceProcessor(processorMs);
            sleeps.push_back(PacedSleeps(platform, pacer, 4, 1).front());
        }
        return sleeps;
    };
    EXPECT_EQ(frames(20, 2), (std::vector<int>{16, 16})) << "a core's worth in a period is still on time";
    EXPECT_EQ(frames(30, 3), (std::vector<int>{36, 36, 36}));
    EXPECT_EQ(pacer.GetPeriods(), 2);
    std::vector<int> expected(FramePacer::kOnTimeToFullRate - 1, 36);
    expected.push_back(16);
    EXPECT_EQ(frames(12, FramePacer::kOnTimeToFullRate), expected);
    EXPECT_EQ(pacer.GetPeriods(), 1);

    // Heavier still: as many periods as the processor time fills, up to
    // three, so the process keeps no more than a core busy; back to two as
    // the frames lighten.
    EXPECT_EQ(frames(50, 2), (std::vector<int>{56, 56}));
    EXPECT_EQ(pacer.GetPeriods(), 3);
    EXPECT_EQ(frames(200, 1), (std::vector<int>{56})) << "no longer than three periods";
    EXPECT_EQ(pacer.GetPeriods(), FramePacer::kMaxPeriods);
    expected.assign(FramePacer::kOnTimeToFullRate - 1, 56);
    expected.push_back(36);
    EXPECT_EQ(frames(30, FramePacer::kOnTimeToFullRate), expected);
    EXPECT_EQ(pacer.GetPeriods(), 2);
}

// Pictures decoding ahead on other threads are work for frames to come:
// however busy they keep the process, a light frame keeps the full rate.
TEST(FramePacer, ProcessorTimeSpentAheadIsLeftOutOfTheFrames)
{
    PacedClock platform;
    FramePacer pacer;
    pacer.SetRefreshRate(50);
    int64_t background = 1000;
    platform.clock.AdvanceProcessor(background);
    pacer.Start(background);
    for (int i = 0; i < 4; ++i) {
        platform.clock.AdvanceProcessor(5 + 40); // the frame's own 5 ms, 40 ms decoding
        background += 40;
        platform.clock.Advance(4);
        EXPECT_EQ(pacer.EndFrame(background), 16);
    }
    EXPECT_EQ(pacer.GetPeriods(), 1);
    // Counted as the frame's, the same time would slow the loop to a third.
    platform.clock.AdvanceProcessor(45);
    platform.clock.Advance(4);
    pacer.EndFrame(background);
    EXPECT_EQ(pacer.GetPeriods(), 3);
}

TEST(FramePacer, AStallNeitherSleepsNorHalvesTheRate)
{
    PacedClock platform;
    FramePacer pacer;
    pacer.SetRefreshRate(50);
    pacer.Start();
    EXPECT_EQ(PacedSleeps(platform, pacer, 250, 1), (std::vector<int>{0}));
    EXPECT_EQ(pacer.GetPeriods(), 1);
    EXPECT_EQ(PacedSleeps(platform, pacer, 4, 2), (std::vector<int>{16, 16}));
}

// A clock whose sleeps end late by a set time.
class LateClock : public platform::FakeClock {
public:
    int lateMs = 0;
    void Sleep(int milliseconds) override
    {
        FakeClock::Sleep(milliseconds);
        Advance(lateMs);
    }
};

TEST(FramePacer, ALateWakeUpComesOffTheNextSleep)
{
    ScriptedPlatform platform;
    LateClock clock;
    clock.SetSleepAdvances(true);
    platform::SetClock(&clock);
    FramePacer pacer;
    pacer.SetRefreshRate(50);
    pacer.Start();
    clock.lateMs = 3;
    std::vector<int> sleeps;
    for (int frame = 0; frame < 50; ++frame) {
        clock.Advance(4);
        sleeps.push_back(pacer.EndFrame());
    }
    EXPECT_EQ(sleeps.front(), 16);
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 13), 49);
    EXPECT_EQ(clock.Counter(), 50 * 20 + 3);
    // A wake-up a period or more late starts the schedule afresh: no frame
    // makes up for it by going without a sleep.
    clock.lateMs = 30;
    clock.Advance(4);
    EXPECT_EQ(pacer.EndFrame(), 13);
    clock.lateMs = 0;
    clock.Advance(4);
    EXPECT_EQ(pacer.EndFrame(), 16);
    EXPECT_EQ(pacer.GetPeriods(), 1);
    platform::SetClock(&platform.clock);
}

// An application whose frames take 4 ms of work on a 50 Hz display.
class PacedApp : public Application {
public:
    std::function<void(int)> onUpdate;
    std::function<void()> onInit = [] {};
    int frames = 0;

protected:
    bool Init() override
    {
        onInit();
        return true;
    }
    bool Update() override
    {
        onUpdate(++frames);
        return true;
    }
};

TEST(FramePacer, TheLoopKeepsToTheDisplaysRateAndTheFrameClockSeesWholePeriods)
{
    PacedClock platform;
    platform.window.SetRefreshRate(50);
    PacedApp app;
    // Loading frames run from Init go as fast as they can (the device has
    // settled by then).
    int64_t sleptLoading = -1;
    app.onInit = [&] {
        platform.clock.Advance(1000);
        const int64_t before = platform.clock.Slept();
        for (int i = 0; i < 3; ++i)
            app.Frame();
        sleptLoading = platform.clock.Slept() - before;
    };
    std::vector<float> deltas;
    app.onUpdate = [&](int frame) {
        platform.clock.Advance(4);
        if (frame > 3)
            deltas.push_back(TimerManager::GetSingleton()->GetDelta());
        if (frame == 8)
            app.DestroyWindow();
    };
    const int64_t sleptBefore = platform.clock.Slept();
    EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
    EXPECT_EQ(sleptLoading, 0);
    // The first loop frame follows the start of the timer; each later one
    // comes a whole period of the display after the one before.
    ASSERT_EQ(deltas.size(), 5u);
    for (size_t i = 1; i < deltas.size(); ++i)
        EXPECT_FLOAT_EQ(deltas[i], 0.020f) << "frame " << i;
    EXPECT_EQ(platform.clock.Slept() - sleptBefore, 5 * 16);
}

// Background threads that run jobs of a set length back to back, each job
// among the background threads while it runs; the fake clock's threads 1, 2,
// ... stand for them. The threads start a share of a job apart.
class BackgroundJobs {
public:
    BackgroundJobs(platform::FakeClock& clock, int threads, int jobMs) : mClock(clock), mJobMs(jobMs), mThreads(threads)
    {
        for (int i = 0; i < threads; ++i)
            mThreads[i].done = i * jobMs / threads;
    }
    // Each thread works that long.
    void Work(int64_t ms)
    {
        for (int i = 0; i < static_cast<int>(mThreads.size()); ++i) {
            Thread& thread = mThreads[i];
            mClock.SetCallingThread(i + 1);
            for (int64_t left = ms; left > 0;) {
                if (!thread.job)
                    thread.job.emplace();
                const int64_t step = std::min(left, mJobMs - thread.done);
                mClock.AdvanceThread(i + 1, step);
                left -= step;
                thread.done += step;
                if (thread.done == mJobMs) {
                    thread.job.reset();
                    thread.done = 0;
                }
            }
        }
        mClock.SetCallingThread(0);
    }

private:
    struct Thread {
        std::optional<BackgroundThreads::Member> job;
        int64_t done = 0; // of the job under way
    };
    platform::FakeClock& mClock;
    const int64_t mJobMs;
    std::vector<Thread> mThreads;
};

// Jobs that span frames are counted in each frame for the share spent in it,
// so the frames keep the rate their own processor time allows.
TEST(FramePacer, BackgroundJobsSpanningFramesLeaveTheFramesRateAlone)
{
    const struct {
        int threads;
        int jobMs;
        int frameProcessorMs; // the frame's own, over 4 ms of real time
        int periods;          // each frame's turn, in display periods
        const char* what;
    } cases[] = {
        {1, 25, 4, 1, "one thread of 25 ms jobs, each spanning two frames"},
        {4, 40, 4, 1, "four threads of 40 ms jobs"},
        {7, 30, 4, 1, "a sound list checked on seven threads behind the splash"},
        {4, 40, 24, 2, "a frame whose own time fills more than a period keeps to half the rate"},
    };
    constexpr int kFrames = 120;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PacedClock platform;
        platform.window.SetRefreshRate(60);
        BackgroundJobs jobs(platform.clock, c.threads, c.jobMs);
        PacedApp app;
        app.onInit = [&] { platform.clock.Advance(1000); }; // the device settles meanwhile
        std::vector<int64_t> turns;
        int64_t frameStart = 0;
        app.onUpdate = [&](int frame) {
            // The threads worked all the while since the last frame began,
            // through its sleep.
            const int64_t now = platform.clock.Counter();
            if (frame > 1) {
                turns.push_back(now - frameStart);
                jobs.Work(now - frameStart);
            }
            frameStart = now;
            platform.clock.Advance(4);
            platform.clock.AdvanceProcessor(c.frameProcessorMs);
            if (frame == kFrames)
                app.DestroyWindow();
        };
        EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
        ASSERT_EQ(turns.size(), kFrames - 1u);
        for (size_t i = 0; i < turns.size(); ++i)
            EXPECT_NEAR(turns[i], c.periods * 1000.0 / 60, 1.0) << "frame " << i + 1;
    }
}

} // namespace
