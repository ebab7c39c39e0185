#pragma once
#include "platform/clock/Clock.h"

#include <cstdint>

// The threads that work for frames to come (pictures decoding ahead, a
// sound list's files checked behind the splash), and the processor time
// they have spent on it: the frame pacer leaves it out of the frames' own.
// Their time is counted as they spend it, so a job that spans frames counts
// in each frame for its share.
class BackgroundThreads {
public:
    // While one lives, the thread that made it is among them. It must end on
    // that thread, before the thread does: a thread's clock is not to be
    // read once the thread has ended. One per thread at a time.
    class Member {
    public:
        Member();
        ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

    private:
        friend class BackgroundThreads;
        int64_t Spent() const;

        platform::Clock& mClock; // the one the timer belongs to
        platform::ThreadTimer mTimer;
        int64_t mStart;
        Member* mPrevious = nullptr;
        Member* mNext = nullptr;
    };

    // The processor time spent among them so far, in the platform clock's
    // counts: what members that left spent while members, and what the
    // present ones have spent since they joined.
    static int64_t Total();
};
