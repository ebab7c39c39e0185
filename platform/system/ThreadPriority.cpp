#include "platform/system/ThreadPriority.h"

#include <algorithm>
#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// The real-time priority this process may take: its RLIMIT_RTPRIO, all of
// them for the superuser (who may still lack the capability).
int AllowedRealTimePriority()
{
    int highest = sched_get_priority_max(SCHED_FIFO);
    if (geteuid() == 0)
        return highest;
    rlimit limit{};
    if (getrlimit(RLIMIT_RTPRIO, &limit) != 0)
        return 0;
    if (limit.rlim_cur == RLIM_INFINITY)
        return highest;
    return static_cast<int>(std::min<rlim_t>(limit.rlim_cur, static_cast<rlim_t>(highest)));
}

// The lowest nice value this process may take: RLIMIT_NICE allows down to
// 20 - limit.
int AllowedNice()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) != 0)
        return 0;
    if (limit.rlim_cur == RLIM_INFINITY)
        return -20;
    return 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40));
}

} // namespace

bool RaiseThreadPriority()
{
    int realTime = AllowedRealTimePriority();
    if (realTime > 0) {
        sched_param param{};
        param.sched_priority = realTime;
        if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0)
            return true;
    }
    // Linux keeps a nice value per thread.
    id_t thread = static_cast<id_t>(syscall(SYS_gettid));
    int target = AllowedNice();
    int current = getpriority(PRIO_PROCESS, thread);
    return target < current && setpriority(PRIO_PROCESS, thread, target) == 0;
}

bool LowerThreadPriority()
{
    // A nice value 10 above the process's; threads it starts inherit it.
    id_t thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    int current = getpriority(PRIO_PROCESS, thread);
    if (errno != 0)
        return false;
    return setpriority(PRIO_PROCESS, thread, std::min(current + 10, 19)) == 0;
}

} // namespace platform
