#include "game/save/SaveStore.h"

#include "engine/Log/FileReport.h"
#include "engine/Log/LogManager.h"
#include "game/GameGlobals.h"
#include "game/save/TextModeCodec.h"
#include "platform/userfolder/UserFiles.h"
#include "platform/userfolder/UserFolder.h"

#include <cerrno>
#include <cstring>
#include <set>

namespace {

// Far beyond the largest player list (100000 entries of 14 bytes, doubled).
constexpr size_t kMaxSaveFileSize = 16 * 1024 * 1024;

// Files that could not be read nor moved aside: never saved over in this run.
std::set<std::string> gKeptSaveFiles;

} // namespace

void SetSaveWriteFunction(SaveWriteFunction write) { platform::SetUserFileWriteFunction(write); }

void SetSaveOpenFunction(SaveOpenFunction open) { platform::SetUserFileOpenFunction(open); }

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
    std::string stored, why;
    switch (platform::ReadUserFile(path, kMaxSaveFileSize, stored, why)) {
    case platform::UserFileRead::Missing:
        return false;
    case platform::UserFileRead::Unreadable:
        SetAsideSaveFile(path, "cannot be read (" + why + ")", "the game goes on without it");
        return false;
    case platform::UserFileRead::Failed:
        KeepSaveFile(path, "cannot be read now (" + why + ")", "the game goes on without it");
        return false;
    case platform::UserFileRead::Read:
        break;
    }
    record = DecodeTextMode(stored);
    return true;
}

bool WriteTextModeFile(const std::string& path, const std::string& record)
{
    if (gKeptSaveFiles.count(path)) {
        LogManager::PrintIfOpen("'%s' could not be read: it is not saved over", path.c_str());
        return false;
    }
    std::string why;
    if (!platform::ReplaceUserFile(path, EncodeTextMode(record), why)) {
        ReportBadFile("%s: saving failed (%s); the old file is kept", path.c_str(), why.c_str());
        return false;
    }
    platform::RemoveStaleTemporaries(path);
    return true;
}

void SetAsideSaveFile(const std::string& path, const std::string& problem, const std::string& outcome)
{
    if (gKeptSaveFiles.count(path))
        return; // reported already
    std::string moved, why;
    if (platform::SetAsideUserFile(path, moved, why)) {
        const std::string name = moved.substr(moved.rfind('/') + 1);
        ReportBadFile("%s: %s: moved aside as '%s'; %s", path.c_str(), problem.c_str(), name.c_str(), outcome.c_str());
        return;
    }
    KeepSaveFile(path, problem + " and cannot be moved aside (" + why + ")", outcome);
}

void KeepSaveFile(const std::string& path, const std::string& problem, const std::string& outcome)
{
    if (!gKeptSaveFiles.insert(path).second)
        return; // reported already
    ReportBadFile("%s: %s: it is kept and not saved over while the game runs; %s", path.c_str(), problem.c_str(),
                  outcome.c_str());
}

void SetAsideIfDamaged(const std::string& path, const RecordDamage& damage)
{
    if (damage)
        SetAsideSaveFile(path, "is damaged (" + damage.problem + ")", damage.outcome);
}

void ForgetKeptSaveFiles() { gKeptSaveFiles.clear(); }
