#include "game/save/SaveStore.h"

#include "engine/Log/LogManager.h"
#include "game/GameGlobals.h"
#include "game/save/TextModeCodec.h"
#include "platform/userfolder/UserFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far beyond the largest player list (100000 entries of 14 bytes, doubled).
constexpr off_t kMaxSaveFileSize = 16 * 1024 * 1024;

size_t StandardWrite(const void* data, size_t size, std::FILE* file) { return std::fwrite(data, 1, size, file); }

SaveWriteFunction gSaveWrite = StandardWrite;

struct DescriptorCloser {
    int descriptor;
    ~DescriptorCloser()
    {
        if (descriptor >= 0)
            close(descriptor);
    }
};

// Makes the folder's entries durable after a rename; a failure here loses
// nothing that the rename has not already put in place.
void SyncFolder(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return;
    DescriptorCloser folder{open(path.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.descriptor >= 0)
        fsync(folder.descriptor);
}

} // namespace

void SetSaveWriteFunction(SaveWriteFunction write) { gSaveWrite = write ? write : StandardWrite; }

bool GetSpecialFolderPath(int csidl, std::string& out)
{
    if (csidl != kAppDataFolder)
        return false;
    return platform::GetUserDataFolder(out);
}

bool GetSaveFolder(std::string& out, bool create)
{
    std::string data;
    if (!GetSpecialFolderPath(kAppDataFolder, data)) {
        LogManager::PrintIfOpen("No user data folder: the save files are not used");
        return false;
    }
    while (data.size() > 1 && data.back() == '/')
        data.pop_back();
    if (data.empty() || data == "/" || data.front() != '/') {
        // The saves never go to the file system's root.
        LogManager::PrintIfOpen("The user data folder '%s' is not usable: the save files are not used", data.c_str());
        return false;
    }
    std::string folder = data + gSaveFolderName;
    if (create && !platform::MakeFolderPath(folder)) {
        LogManager::PrintIfOpen("Cannot make the save folder '%s': %s", folder.c_str(), std::strerror(errno));
        return false;
    }
    out = folder;
    return true;
}

std::string SaveFolderPath()
{
    std::string folder;
    GetSaveFolder(folder, false);
    return folder;
}

bool GetSaveFilePath(const std::string& name, std::string& out, bool createFolder)
{
    std::string folder;
    if (!GetSaveFolder(folder, createFolder))
        return false;
    out = folder + "/" + name;
    return true;
}

bool ReadTextModeFile(const std::string& path, std::string& record)
{
    // Opened without waiting, so a named pipe in its place is passed over.
    DescriptorCloser file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.descriptor < 0) {
        if (errno != ENOENT)
            LogManager::PrintIfOpen("Cannot open '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat info;
    if (fstat(file.descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxSaveFileSize) {
        LogManager::PrintIfOpen("'%s' is not a save file", path.c_str());
        return false;
    }
    std::string stored;
    char buffer[4096];
    for (;;) {
        ssize_t got = read(file.descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            LogManager::PrintIfOpen("Cannot read '%s': %s", path.c_str(), std::strerror(errno));
            return false;
        }
        if (got == 0)
            break;
        stored.append(buffer, static_cast<size_t>(got));
        if (stored.size() > static_cast<size_t>(kMaxSaveFileSize)) {
            LogManager::PrintIfOpen("'%s' is not a save file", path.c_str());
            return false;
        }
    }
    record = DecodeTextMode(stored);
    return true;
}

bool WriteTextModeFile(const std::string& path, const std::string& record)
{
    const std::string stored = EncodeTextMode(record);
    const std::string temporary = path + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        LogManager::PrintIfOpen("Cannot write '%s': %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    const char* failed = nullptr;
    if (gSaveWrite(stored.data(), stored.size(), out) != stored.size())
        failed = "write";
    else if (std::fflush(out) != 0)
        failed = "flush";
    else if (fsync(fileno(out)) != 0)
        failed = "sync";
    int error = errno;
    if (std::fclose(out) != 0 && !failed) {
        failed = "close";
        error = errno;
    }
    if (!failed && std::rename(temporary.c_str(), path.c_str()) != 0) {
        failed = "rename";
        error = errno;
    }
    if (failed) {
        std::remove(temporary.c_str());
        LogManager::PrintIfOpen("Saving '%s' failed (%s: %s); the old file is kept", path.c_str(), failed,
                                std::strerror(error));
        return false;
    }
    SyncFolder(path);
    return true;
}
