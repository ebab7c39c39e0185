#include "support/FileOpens.h"

#include <sys/inotify.h>
#include <unistd.h>

FileOpens::FileOpens(const std::string& path)
{
    mWatch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Closes are watched too: the system merges an event with an identical
    // one still unread, so opens one after another would count once.
    if (mWatch >= 0 && inotify_add_watch(mWatch, path.c_str(), IN_OPEN | IN_CLOSE_NOWRITE) < 0) {
        close(mWatch);
        mWatch = -1;
    }
}

FileOpens::~FileOpens()
{
    if (mWatch >= 0)
        close(mWatch);
}

int FileOpens::Count()
{
    if (mWatch < 0)
        return -1;
    alignas(inotify_event) char events[4096];
    ssize_t got;
    while ((got = read(mWatch, events, sizeof events)) > 0) {
        for (char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            mCount += (event->mask & IN_OPEN) != 0;
            at += sizeof(inotify_event) + event->len;
        }
    }
    return mCount;
}
