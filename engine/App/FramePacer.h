#pragma once
#include <cstdint>

// Keeps the loop to the display's rate where presenting does not wait for
// it (no vertical sync: software OpenGL, many virtual machines), so that a
// still screen does not keep the processor busy. Every frame that ends
// before the display's period sleeps the rest of it. A frame that takes
// clearly longer than the period cannot keep the display's rate, and one
// that takes more processor time than the period (every thread of the
// process, a software rasteriser draws on every core, but the background
// threads, which work for frames to come) could keep it only by
// keeping more than one core busy: the loop then keeps to half the rate
// (two periods a frame), or to a third where the frames' processor time
// fills three periods, rather than running flat out, until several frames
// in a row would have met a shorter turn again. A frame a little past the
// period still counts as on time (a synced swap returns that late now and
// then), and one past two periods (a stall) runs on without a sleep. The
// periods follow one schedule, so what a sleep oversteps comes off the next
// frame's sleep and the rate holds on average; the frame clock still
// measures real time, so fades keep their length.
class FramePacer {
public:
    // A frame up to this share past the period still counts as on time.
    static constexpr double kLateShare = 0.15;
    // Frames in a row that would have met a shorter turn and bring the loop
    // back to it.
    static constexpr int kOnTimeToFullRate = 8;
    // The longest turn: a third of the display's rate (slower looks choppy).
    static constexpr int kMaxPeriods = 3;
    // Used when the display does not tell its rate.
    static constexpr int kDefaultRefreshRate = 60;

    // The display's refresh rate in Hz; 0 or less when unknown.
    void SetRefreshRate(int hz);
    // A frame starts now. background: the processor time taken so far by
    // work for frames to come (BackgroundThreads::Total), in the clock's
    // counts; it is left out of the frames' processor time, so it must grow
    // as the work is spent, not when a job ends.
    void Start(int64_t background = 0);
    // After a frame was presented: sleeps until the frame's turn is over.
    // Returns the milliseconds slept.
    int EndFrame(int64_t background = 0);

    double GetPeriod() const { return mPeriod; }
    // The display's periods a frame's turn lasts: 1 at the display's rate.
    int GetPeriods() const { return mPeriods; }

private:
    double mPeriod = 1.0 / kDefaultRefreshRate;
    // The clock's counter when the current frame's turn began (a fraction of
    // a count where the schedule puts it), and the processor time then.
    double mFrameStart = 0.0;
    double mProcessorStart = 0.0;
    bool mStarted = false;
    int mPeriods = 1;
    // Frames in a row that would have met a shorter turn, and the longest
    // turn any of them needed.
    int mOnTime = 0;
    int mOnTimePeriods = 1;
};
