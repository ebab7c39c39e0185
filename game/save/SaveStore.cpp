#include "game/save/SaveStore.h"

#include "engine/Log/FileReport.h"
#include "engine/Log/LogManager.h"
#include "game/GameGlobals.h"
#include "game/save/SaveFileNames.h"
#include "game/save/TextModeCodec.h"
#include "platform/userfolder/UserFiles.h"
#include "platform/userfolder/UserFolder.h"
#include "platform/userfolder/UserFolderLock.h"
#include "platform/userfolder/UserPath.h"
#include "platform/userfolder/UserTemporaries.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace {

// Far beyond the largest player list (100000 entries of 14 bytes, doubled).
constexpr size_t kMaxSaveFileSize = 16 * 1024 * 1024;

// Files that could not be read and are left alone: never saved over in this
// run, each with what a save of it meets.
std::map<std::string, SaveTrouble> gKeptSaveFiles;
// Files found unreadable or damaged in this run.
std::set<std::string> gBadSaveFiles;

// A save file as this run keeps it in memory once saving has stopped.
struct SaveInMemory {
    bool exists = true; // false: removed in this run
    std::string record;
};
std::map<std::string, SaveInMemory> gSavesInMemory;
SaveTrouble gSavingStoppedBy = SaveTrouble::None;
SaveTrouble gLastTrouble = SaveTrouble::None;
// The files whose last save failed, with what kept each from the disk.
std::map<std::string, SaveTrouble> gFailedSaves;
// The problems said on standard error in this run.
std::set<std::string> gProblemsSaid;
// Held from the claim on: no other copy of the game saves in the folder.
platform::UserFolderLock gSaveFolderLock;

// Said on standard error (once a run) when the game meant to save, else
// only logged.
void TellFolderProblem(bool saving, const std::string& problem)
{
    if (!saving) {
        LogManager::PrintIfOpen("%s", problem.c_str());
        return;
    }
    ReportSaveProblemOnce(problem);
}

// Leaves the file alone as LeaveSaveFileAlone says, a save of it meeting the
// trouble.
void LeaveAlone(const std::string& path, const std::string& problem, const std::string& outcome, SaveTrouble trouble)
{
    gBadSaveFiles.insert(path);
    if (!gKeptSaveFiles.emplace(path, trouble).second)
        return; // reported already
    ReportBadFile("%s: %s: it is kept and not saved over while the game runs; %s", path.c_str(), problem.c_str(),
                  outcome.c_str());
}

bool Trouble(SaveTrouble trouble)
{
    gLastTrouble = trouble;
    return trouble == SaveTrouble::None;
}

// What kept a file from the disk, errno being error. Every save makes a file
// of its own in the folder and renames it there, so a refusal is the
// folder's, whatever lay under the name.
SaveTrouble FileTrouble(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return SaveTrouble::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return SaveTrouble::Folder;
    default:
        return SaveTrouble::File;
    }
}

// How a save file that cannot be used is set aside.
enum class Aside {
    Move, // nothing was read from it: it leaves its name
    Link, // what was read from it is yet to be saved over it: it keeps its
          // name meanwhile, its bytes under another too (a second link or a copy)
};

// Sets a save file that cannot be used aside as the way says, and says so.
// False when that cannot be done: the file then stays and is not saved over
// while the game runs.
bool PutSaveFileAside(const std::string& path, const std::string& problem, const std::string& outcome, Aside way)
{
    gBadSaveFiles.insert(path);
    if (gKeptSaveFiles.count(path))
        return false; // reported already
    if (SavingStopped()) {
        // Nothing touches the folder now.
        LeaveSaveFileAlone(path, problem, outcome);
        return false;
    }
    std::string aside, why;
    const bool linked = way == Aside::Link;
    const std::string how = linked ? "kept aside" : "moved aside";
    if (!(linked ? platform::LinkUserFileAside(path, aside, why) : platform::SetAsideUserFile(path, aside, why))) {
        LeaveAlone(path, problem + " and cannot be " + how + " (" + why + ")", outcome, SaveTrouble::NotSetAside);
        return false;
    }
    const std::string said = path + ": " + problem + ": " + how + " as '" + platform::NameOf(aside) + "'; " + outcome;
    // A file that keeps its name is found again while a save over it fails.
    if (linked)
        ReportSaveProblemOnce(said);
    else
        ReportBadFile("%s", said.c_str());
    return true;
}

// The outcome of a save of the name; true when it was saved.
bool SaveOutcome(const std::string& name, SaveTrouble trouble)
{
    if (trouble == SaveTrouble::None)
        gFailedSaves.erase(name);
    else
        gFailedSaves[name] = trouble;
    return Trouble(trouble);
}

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
    create = create && !SavingStopped();
    std::string data;
    if (!GetSpecialFolderPath(kAppDataFolder, data)) {
        TellFolderProblem(create, "No user data folder (no XDG_DATA_HOME and no home folder): the save files are "
                                  "not used");
        return false;
    }
    while (data.size() > 1 && data.back() == '/')
        data.pop_back();
    if (data.empty() || data == "/" || data.front() != '/') {
        // The saves never go to the file system's root.
        TellFolderProblem(create, "The user data folder '" + data + "' is not usable: the save files are not used");
        return false;
    }
    std::string folder = data + gSaveFolderName, why;
    if (create && !platform::MakeFolderPath(folder, why)) {
        TellFolderProblem(create, folder + ": the save folder cannot be made (" + why + ")");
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
        LeaveSaveFileAlone(path, "cannot be read now (" + why + ")", "the game goes on without it");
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
        errno = 0;
        return false;
    }
    std::string why;
    if (!platform::ReplaceUserFile(path, EncodeTextMode(record), why)) {
        const int error = errno;
        struct stat info;
        const bool old = lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
        ReportBadFile("%s: saving failed (%s); %s", path.c_str(), why.c_str(),
                      old ? "the old file is kept" : "the file is not made");
        errno = error;
        return false;
    }
    platform::RemoveStaleTemporaries(path);
    return true;
}

bool SetAsideSaveFile(const std::string& path, const std::string& problem, const std::string& outcome)
{
    return PutSaveFileAside(path, problem, outcome, Aside::Move);
}

void LeaveSaveFileAlone(const std::string& path, const std::string& problem, const std::string& outcome)
{
    LeaveAlone(path, problem, outcome, SaveTrouble::File);
}

void ReportSaveProblemOnce(const std::string& problem)
{
    if (gProblemsSaid.insert(problem).second)
        ReportBadFile("%s", problem.c_str());
}

SaveTrouble LastSaveTrouble() { return gLastTrouble; }

void StopSaving(SaveTrouble cause, const std::string& why)
{
    if (SavingStopped() || cause == SaveTrouble::None)
        return;
    gSavingStoppedBy = cause;
    ReportBadFile("Nothing is saved while the game runs (%s): its players and progress last until it ends",
                  why.c_str());
}

SaveTrouble SavingStoppedBy() { return gSavingStoppedBy; }

bool ReadSaveFile(const std::string& name, std::string& record)
{
    if (const auto kept = gSavesInMemory.find(name); kept != gSavesInMemory.end()) {
        if (!kept->second.exists)
            return false;
        record = kept->second.record;
        return true;
    }
    std::string path;
    return GetSaveFilePath(name, path, false) && ReadTextModeFile(path, record);
}

bool WriteSaveFile(const std::string& name, const std::string& record)
{
    if (SavingStopped()) {
        gSavesInMemory[name] = {true, record};
        return SaveOutcome(name, SaveTrouble::None);
    }
    std::string path;
    if (!GetSaveFilePath(name, path, true))
        return SaveOutcome(name, SaveTrouble::Folder);
    if (!WriteTextModeFile(path, record)) {
        const auto kept = gKeptSaveFiles.find(path);
        return SaveOutcome(name, kept != gKeptSaveFiles.end() ? kept->second : FileTrouble(errno));
    }
    return SaveOutcome(name, SaveTrouble::None);
}

const std::map<std::string, SaveTrouble>& FailedSaves() { return gFailedSaves; }

NewSaveFile MakeEmptySaveFile(const std::string& name)
{
    std::string path, why;
    if (SavingStopped()) {
        const auto kept = gSavesInMemory.find(name);
        // A file of the folder keeps its name, removed in memory or not.
        struct stat info;
        Trouble(SaveTrouble::None);
        if ((kept != gSavesInMemory.end() && kept->second.exists) ||
            (GetSaveFilePath(name, path, false) && lstat(path.c_str(), &info) == 0))
            return NewSaveFile::Taken;
        gSavesInMemory[name] = {true, ""};
        return NewSaveFile::Made;
    }
    if (!GetSaveFilePath(name, path, true)) {
        Trouble(SaveTrouble::Folder);
        return NewSaveFile::Failed;
    }
    switch (platform::CreateEmptyUserFile(path, why)) {
    case platform::UserFileCreate::Made:
        Trouble(SaveTrouble::None);
        return NewSaveFile::Made;
    case platform::UserFileCreate::Taken:
        Trouble(SaveTrouble::None);
        return NewSaveFile::Taken;
    case platform::UserFileCreate::Failed:
        break;
    }
    Trouble(FileTrouble(errno));
    ReportBadFile("%s: cannot be made (%s)", path.c_str(), why.c_str());
    return NewSaveFile::Failed;
}

bool RemoveSaveFile(const std::string& name)
{
    if (SavingStopped()) {
        gSavesInMemory[name] = {false, ""};
        return SaveOutcome(name, SaveTrouble::None);
    }
    std::string path, why;
    if (!GetSaveFilePath(name, path, false))
        return SaveOutcome(name, SaveTrouble::None); // no folder, no file
    if (platform::RemoveUserFile(path, why))
        return SaveOutcome(name, SaveTrouble::None);
    const int error = errno;
    ReportBadFile("%s: cannot be removed (%s); it stays", path.c_str(), why.c_str());
    return Trouble(FileTrouble(error));
}

void SetAsideDamagedSaveFile(const std::string& name, const RecordDamage& damage, const std::string& salvaged)
{
    std::string path;
    // What this run kept in memory was never damaged on any disk.
    if (!damage || gSavesInMemory.count(name) || !GetSaveFilePath(name, path, false))
        return;
    // What the game read from the file replaces it at once, in one step, so
    // the next run finds it too, whether or not this one saves again. Till
    // then the damaged file keeps its name: a save that fails, or a stop in
    // between, leaves it there to be read again, never an empty name.
    if (PutSaveFileAside(path, "is damaged (" + damage.problem + ")", damage.outcome, Aside::Link))
        WriteSaveFile(name, salvaged);
}

bool FoundBadSaveFile(const std::string& name)
{
    std::string path;
    return GetSaveFilePath(name, path, false) && gBadSaveFiles.count(path);
}

std::vector<std::string> SaveFolderFileNames()
{
    std::vector<std::string> names;
    std::string folder;
    if (GetSaveFolder(folder, false))
        platform::ListFolderFiles(folder, names);
    return names;
}

void ClaimSaveFolder()
{
    if (SavingStopped() || gSaveFolderLock.IsLocked())
        return;
    std::string folder, why;
    if (!GetSaveFolder(folder, true)) {
        StopSaving(SaveTrouble::Folder, "there is no save folder to save in");
        return;
    }
    const std::string path = folder + "/" + kSaveLockFile;
    switch (gSaveFolderLock.Lock(path, why)) {
    case platform::UserFolderLock::Result::Locked:
        // No other copy saves here now: the temporary files of the saves
        // that lie here, however young, were left by runs that stopped
        // while saving, and would pile up.
        platform::RemoveLeftoverTemporaries(folder, IsSaveFileName);
        return;
    case platform::UserFolderLock::Result::Taken:
        StopSaving(SaveTrouble::OtherCopy, "another copy of the game uses the save folder '" + folder + "'");
        return;
    case platform::UserFolderLock::Result::Unsupported:
        ReportBadFile("%s: cannot be locked (%s): a second copy of the game on this folder would not be noticed",
                      path.c_str(), why.c_str());
        return;
    case platform::UserFolderLock::Result::Unavailable:
        // The saves go to files of their own, which the folder may well take.
        ReportBadFile("%s: cannot be opened to lock it (%s): a second copy of the game on this folder would not be "
                      "noticed",
                      path.c_str(), why.c_str());
        return;
    case platform::UserFolderLock::Result::Failed:
        ReportBadFile("%s: cannot be made (%s)", path.c_str(), why.c_str());
        StopSaving(SaveTrouble::Folder, "the save folder '" + folder + "' cannot be written (" + why + ")");
        return;
    }
}

void ResetSaveStore()
{
    gSaveFolderLock.Unlock();
    gKeptSaveFiles.clear();
    gBadSaveFiles.clear();
    gSavesInMemory.clear();
    gSavingStoppedBy = SaveTrouble::None;
    gLastTrouble = SaveTrouble::None;
    gFailedSaves.clear();
    gProblemsSaid.clear();
}
