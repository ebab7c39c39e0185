#include "engine/App/Application.h"
#include "engine/App/FramePacer.h"
#include "engine/App/TimerManager.h"
#include "support/ScriptedPlatform.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A clock in milliseconds whose sleeps take their time, as real ones do.
struct PacedClock : ScriptedPlatform {
    PacedClock() { clock.SetSleepAdvances(true); }
};

TEST(FramePacer, AFrameEndingWellBeforeTheDisplaysPeriodSleepsTheRest)
{
    const struct {
        int refreshHz;
        int workMs;
        int sleptMs;
        const char* what;
    } cases[] = {
        {60, 2, 15, "a still screen without sync"},
        {60, 12, 5, "a busy frame without sync"},
        {60, 13, 0, "about a period: the swap waited, or the frame is slow"},
        {60, 30, 0, "a slow frame"},
        {0, 2, 15, "an unknown rate counts as 60 Hz"},
        {144, 2, 5, "a fast display"},
        {60, 0, 17, "a clock that stood still"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PacedClock platform;
        FramePacer pacer;
        pacer.SetRefreshRate(c.refreshHz);
        pacer.Start();
        for (int frame = 0; frame < 3; ++frame) {
            const int64_t before = platform.clock.Slept();
            platform.clock.Advance(c.workMs);
            EXPECT_EQ(pacer.EndFrame(), c.sleptMs);
            EXPECT_EQ(platform.clock.Slept() - before, c.sleptMs);
        }
    }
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

} // namespace
