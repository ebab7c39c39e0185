/*
 * Names the temporary files that a save writes beside a file, and sweeps them away.
 * TemporaryFileOwner reads back the rule TemporaryPath writes by: a name counts only when it ends
 * in the mark and exactly kTemporaryLetters letters or digits after a non-empty owner. Both sweeps
 * go by that rule alone, never by how a name begins.
 */
#include "platform/userfolder/UserTemporaries.h"

#include "platform/userfolder/UserPath.h"

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr char kMark[] = ".tmp.";
// The mark's length without its terminating null: 5.
constexpr size_t kMarkSize = sizeof kMark - 1;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

} // namespace

std::string TemporaryPath(const std::string& path, const unsigned char (&random)[kTemporaryLetters])
{
    std::string temporary = path + kMark;
    // Each random byte picks one of the 62 letters and digits by remainder: 0 and 62 both give
    // 'a', 63 gives 'b'.
    for (const unsigned char r : random)
        temporary += kLetters[r % (sizeof kLetters - 1)];
    return temporary;
}

std::string TemporaryFileOwner(const std::string& name)
{
    // The owner must keep at least one character, so a name no longer than mark plus letters
    // belongs to none.
    if (name.size() <= kMarkSize + kTemporaryLetters)
        return "";
    // For "Users.dat.tmp.Ab12Cd", 20 characters, the mark starts at 20 - 6 - 5 = 9, leaving
    // "Users.dat" as owner.
    const size_t mark = name.size() - kTemporaryLetters - kMarkSize;
    if (name.compare(mark, kMarkSize, kMark) != 0 ||
        name.find_first_not_of(kLetters, mark + kMarkSize) != std::string::npos)
        return "";
    return name.substr(0, mark);
}

void RemoveStaleTemporaries(const std::string& path)
{
    DIR* folder = opendir(FolderOf(path).c_str());
    if (!folder)
        return;
    const std::string name = NameOf(path);
    // Read once, so every entry is judged against the same moment.
    const time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(folder)) {
        // The file's own temporaries, by the one rule of their names.
        if (TemporaryFileOwner(entry->d_name) != name)
            continue;
        struct stat info;
        // Never through a link: only a regular file of this name goes.
        if (fstatat(dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime > kStaleTemporarySeconds)
            unlinkat(dirfd(folder), entry->d_name, 0);
    }
    closedir(folder);
}

void RemoveLeftoverTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& ownerKnown)
{
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return;
    // Names are gathered first and removed after the listing ends, so the folder is not changed
    // while readdir walks it.
    std::vector<std::string> leftovers;
    while (const dirent* entry = readdir(listing)) {
        // An empty owner means no temporary name, so ownerKnown is only asked about real owners.
        const std::string owner = TemporaryFileOwner(entry->d_name);
        if (!owner.empty() && ownerKnown(owner))
            leftovers.emplace_back(entry->d_name);
    }
    for (const std::string& name : leftovers) {
        struct stat info;
        // unlinkat takes a link away itself, never what it points to.
        if (fstatat(dirfd(listing), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
            unlinkat(dirfd(listing), name.c_str(), 0);
    }
    closedir(listing);
}

} // namespace platform
