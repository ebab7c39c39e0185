#pragma once
#include <cstdint>

// Keeps the loop at the display's rate where presenting does not wait for
// it (no vertical sync: software OpenGL, many virtual machines). A frame
// presented with sync lasts about one refresh period; one that ends much
// sooner shows that the swap did not wait, and the loop then sleeps the rest
// of the period, so a still screen does not keep the processor busy. The
// frame clock still measures real time, so fades keep their length.
class FramePacer {
public:
    // Frames shorter than this share of the period did not wait for the display.
    static constexpr double kNoWaitShare = 0.75;
    // Used when the display does not tell its rate.
    static constexpr int kDefaultRefreshRate = 60;

    // The display's refresh rate in Hz; 0 or less when unknown.
    void SetRefreshRate(int hz);
    // A frame starts now.
    void Start();
    // After a frame was presented: sleeps the rest of the period when the
    // frame ended too soon for a synced swap. Returns the milliseconds slept.
    int EndFrame();

    double GetPeriod() const { return mPeriod; }

private:
    double mPeriod = 1.0 / kDefaultRefreshRate;
    int64_t mFrameStart = 0;
    bool mStarted = false;
};
