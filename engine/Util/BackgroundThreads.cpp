#include "engine/Util/BackgroundThreads.h"

#include <mutex>

namespace {

// Guards the list and the total of the members that left. A member leaves
// under it, so no thread's clock is read after the thread ended.
std::mutex gMembersLock;
BackgroundThreads::Member* gMembers = nullptr;
int64_t gLeftTotal = 0;

} // namespace

BackgroundThreads::Member::Member()
    : mClock(platform::GetClock()), mTimer(mClock.CallingThreadTimer()), mStart(mClock.ThreadProcessorTime(mTimer))
{
    std::lock_guard<std::mutex> lock(gMembersLock);
    mNext = gMembers;
    if (mNext)
        mNext->mPrevious = this;
    gMembers = this;
}

BackgroundThreads::Member::~Member()
{
    std::lock_guard<std::mutex> lock(gMembersLock);
    gLeftTotal += Spent();
    if (mPrevious)
        mPrevious->mNext = mNext;
    else
        gMembers = mNext;
    if (mNext)
        mNext->mPrevious = mPrevious;
}

int64_t BackgroundThreads::Member::Spent() const { return mClock.ThreadProcessorTime(mTimer) - mStart; }

int64_t BackgroundThreads::Total()
{
    std::lock_guard<std::mutex> lock(gMembersLock);
    int64_t total = gLeftTotal;
    for (const Member* member = gMembers; member; member = member->mNext)
        total += member->Spent();
    return total;
}
