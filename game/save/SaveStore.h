#pragma once
#include "game/save/SaveRecord.h"
#include "platform/userfolder/UserFiles.h"

#include <map>
#include <string>
#include <vector>

// Where the save files live and how they reach the disk. A save is written
// to a temporary file of its own beside the old one, checked at every step,
// synced, and only then renamed over it: a crash, a full disk, a failed
// write or a second copy of the game saving at the same time leaves the old
// file whole.

// The number of the user's application-data folder.
constexpr int kAppDataFolder = 0x1a;

// The user's folder of that number: only kAppDataFolder is known, the
// per-user data folder. False, with out untouched, when there is none.
bool GetSpecialFolderPath(int csidl, std::string& out);

// The save folder: the application-data folder followed by gSaveFolderName.
// False, logged, when there is no usable data folder (none, or the file
// system's root) or, with create, when the folder cannot be made; with
// create this is said on standard error too, once a run. Nothing is made
// once saving has stopped.
bool GetSaveFolder(std::string& out, bool create);
// The save folder, or empty when there is none.
std::string SaveFolderPath();
// The path of the save file of that name; as GetSaveFolder.
bool GetSaveFilePath(const std::string& name, std::string& out, bool createFolder);

// A file's record with the text-mode pairs turned back into 0x0A. False,
// record untouched, when there is no such file. A file that is there but
// cannot be read whole (no permission, no regular file, far too large) is
// set aside as SetAsideSaveFile says, one that the system failed to read
// this time is left alone (LeaveSaveFileAlone); false then too.
bool ReadTextModeFile(const std::string& path, std::string& record);
// Stores the record in text mode through a temporary file of its own renamed
// over the old one. False, reported, with errno and the old file untouched,
// on any failure, and (errno 0) for a file that this run could neither read
// nor set aside.
bool WriteTextModeFile(const std::string& path, const std::string& record);

// A save file that exists but cannot be read is never saved over: it is
// moved aside to "<name>.bad" (or "<name>.bad2" and on) and the move is
// reported on standard error and in the log, with the problem and the
// outcome ("the game goes on without it"); the game then saves afresh under
// the name. When it cannot be moved, it stays where it is and is not saved
// over while the game runs. True when it was moved.
bool SetAsideSaveFile(const std::string& path, const std::string& problem, const std::string& outcome);
// Leaves a save file that could not be read where it is and saves nothing
// over it while the game runs, reported as SetAsideSaveFile does: for a
// file that may well read next time (the system was out of descriptors,
// memory, or had an input/output error).
void LeaveSaveFileAlone(const std::string& path, const std::string& problem, const std::string& outcome);

// Says a problem of the save files on standard error and in the log, the
// first time in this run that it comes up.
void ReportSaveProblemOnce(const std::string& problem);

// What kept a save from the disk.
enum class SaveTrouble {
    None,
    Folder,      // no save folder: none found, it cannot be made, or it refuses to be written
    File,        // a file in the save folder cannot be written, made or removed
    DiskFull,    // a file cannot be written or made: the disk (or the user's quota) is full
    NotSetAside, // a file that could not be read, nor set aside, is not saved over
    OtherCopy,   // another running copy of the game keeps the save folder
};
// The trouble of the last save, new file or removal by name that failed;
// None after one that worked.
SaveTrouble LastSaveTrouble();

// From now until the run ends nothing at all is written to the save folder:
// saves, new files and removals are kept in memory, where the reads find
// them first, so the game plays on as if they were saved. Said once on
// standard error and in the log, with why. A damaged or unreadable file is
// then left in place (LeaveSaveFileAlone).
void StopSaving(SaveTrouble cause, const std::string& why);
// What stopped the saving; None while the saves reach the disk.
SaveTrouble SavingStoppedBy();
inline bool SavingStopped() { return SavingStoppedBy() != SaveTrouble::None; }

// The save files by name ("Users.dat"), kept in the save folder or, once
// saving has stopped, in memory. Each failure sets LastSaveTrouble.
// The record of the file: the one this run keeps in memory, else the one in
// the save folder (as ReadTextModeFile). False when there is none.
bool ReadSaveFile(const std::string& name, std::string& record);
// Saves the record under the name, making the save folder when it is
// missing (as WriteTextModeFile); false when it could not be saved.
bool WriteSaveFile(const std::string& name, const std::string& record);
// The names whose last save in this run failed, each with its trouble; a
// later save of the name that works, or its removal, takes it off.
const std::map<std::string, SaveTrouble>& FailedSaves();
// Makes an empty file under the name when nothing lies there yet.
enum class NewSaveFile { Made, Taken, Failed };
NewSaveFile MakeEmptySaveFile(const std::string& name);
// Removes the file of the name; false, reported, when it stays.
bool RemoveSaveFile(const std::string& name);
// When the record of the save file of that name was damaged, keeps its
// bytes aside (as platform::LinkUserFileAside does: "<name>.bad", the file
// keeping its name meanwhile), says so ("is damaged (<problem>): kept aside
// as ..."), and saves the record salvaged from it (what the game goes on
// with) over it at once. When that save fails, the damaged file stays under
// its name, told as any failed save; when its bytes cannot be kept aside, it
// is left alone as LeaveSaveFileAlone says.
void SetAsideDamagedSaveFile(const std::string& name, const RecordDamage& damage, const std::string& salvaged);
// This run found the save file of that name unreadable or damaged.
bool FoundBadSaveFile(const std::string& name);
// The names of the files in the save folder.
std::vector<std::string> SaveFolderFileNames();

// The file in the save folder whose lock marks the copy of the game that
// saves there.
inline constexpr char kSaveLockFile[] = "Orvanthe.lock";

// Claims the save folder for this run, as the game does when it starts:
// makes it when missing and holds the lock of kSaveLockFile in it until the
// run ends, so that a second copy of the game started meanwhile on the same
// folder finds it taken and no copy writes its players over another's. With
// the lock taken, the temporary files that runs stopped while saving left
// beside the save files are removed, whatever their age (without it, an old
// one goes with the next save of its file). When another copy holds it, or
// the folder or the lock file in it cannot be made, saving stops for the
// whole run (StopSaving), said on standard error with the cause: the game
// plays on and saves nothing. A file system that
// keeps no locks, or a lock file that this user cannot open, is said on
// standard error and saved to as before.
void ClaimSaveFolder();

// Forgets all that this run learnt of its save files, as a new run of the
// game would: the files kept in place, the saves kept in memory, what
// stopped the saving, the last trouble, the failed saves and the claim on the
// folder.
void ResetSaveStore();

// Every write of a save's bytes, and every open of a save for reading, goes
// through these; tests replace them to make a write stop part way, to save
// in the middle of another save, or to make an open fail. Null restores the
// standard one.
using SaveWriteFunction = platform::UserFileWriteFunction;
void SetSaveWriteFunction(SaveWriteFunction write);
using SaveOpenFunction = platform::UserFileOpenFunction;
void SetSaveOpenFunction(SaveOpenFunction open);
