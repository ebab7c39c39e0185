#include "support/OwnMountNamespace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

bool WriteProcessFile(const char* path, const std::string& text)
{
    const int file = open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(file);
    return written;
}

} // namespace

bool EnterOwnMountNamespace(std::string& why)
{
    if (unshare(CLONE_NEWNS) != 0) {
        const std::string direct = std::strerror(errno);
        // Read before the move: until its maps are written, the new user
        // namespace knows these ids as nobody's.
        const std::string user = std::to_string(geteuid());
        const std::string group = std::to_string(getegid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            why = "a mount namespace is refused (" + direct + "), and so is a user namespace (" + std::strerror(errno) +
                  ")";
            return false;
        }
        // A user may map its group only once it gives up setting groups.
        if (!WriteProcessFile("/proc/self/setgroups", "deny") ||
            !WriteProcessFile("/proc/self/uid_map", user + " " + user + " 1") ||
            !WriteProcessFile("/proc/self/gid_map", group + " " + group + " 1")) {
            why = std::string("the user namespace takes no map of this user (") + std::strerror(errno) + ")";
            return false;
        }
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = std::string("its mounts cannot be made private (") + std::strerror(errno) + ")";
        return false;
    }
    return true;
}
