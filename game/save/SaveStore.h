#pragma once
#include "game/save/SaveRecord.h"
#include "platform/userfolder/UserFiles.h"

#include <string>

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
// system's root) or, with create, when the folder cannot be made.
bool GetSaveFolder(std::string& out, bool create);
// The save folder, or empty when there is none.
std::string SaveFolderPath();
// The path of the save file of that name; as GetSaveFolder.
bool GetSaveFilePath(const std::string& name, std::string& out, bool createFolder);

// A file's record with the text-mode pairs turned back into 0x0A. False,
// record untouched, when there is no such file. A file that is there but
// cannot be read whole (no permission, no regular file, far too large) is
// set aside as SetAsideSaveFile says, one that the system failed to read
// this time is kept (KeepSaveFile); false then too.
bool ReadTextModeFile(const std::string& path, std::string& record);
// Stores the record in text mode through a temporary file of its own renamed
// over the old one. False, reported, with the old file untouched, on any
// failure, and for a file that this run could neither read nor set aside.
bool WriteTextModeFile(const std::string& path, const std::string& record);

// A save file that exists but cannot be read or holds a damaged record is
// never saved over: it is moved aside to "<name>.bad" (or "<name>.bad2" and
// on) and the move is reported on standard error and in the log, with the
// problem and the outcome ("the progress starts anew"); the game then saves
// afresh under the name. When it cannot be moved, it stays where it is and
// is not saved over while the game runs.
void SetAsideSaveFile(const std::string& path, const std::string& problem, const std::string& outcome);
// Keeps a save file that could not be read in place and saves nothing over
// it while the game runs, reported as SetAsideSaveFile does: for a file that
// may well read next time (the system was out of descriptors, memory, or had
// an input/output error).
void KeepSaveFile(const std::string& path, const std::string& problem, const std::string& outcome);
// Sets the file aside when its record was damaged: "is damaged (<problem>)".
void SetAsideIfDamaged(const std::string& path, const RecordDamage& damage);
// Forgets the files kept in place, as a new run of the game would.
void ForgetKeptSaveFiles();

// Every write of a save's bytes, and every open of a save for reading, goes
// through these; tests replace them to make a write stop part way, to save
// in the middle of another save, or to make an open fail. Null restores the
// standard one.
using SaveWriteFunction = platform::UserFileWriteFunction;
void SetSaveWriteFunction(SaveWriteFunction write);
using SaveOpenFunction = platform::UserFileOpenFunction;
void SetSaveOpenFunction(SaveOpenFunction open);
