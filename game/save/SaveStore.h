#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// Where the save files live and how they reach the disk. A save is written
// to a temporary file beside the old one, checked at every step, synced,
// and only then renamed over it: a crash, a full disk or a failed write
// leaves the old file whole.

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
// record untouched, when there is no such file; also, logged, when it is no
// regular file, far too large, or cannot be read.
bool ReadTextModeFile(const std::string& path, std::string& record);
// Stores the record in text mode through a temporary file renamed over the
// old one. False, logged, with the old file untouched, on any failure.
bool WriteTextModeFile(const std::string& path, const std::string& record);

// Every write of a save's bytes goes through this; tests replace it to
// make a write fail part way. Null restores the standard one.
using SaveWriteFunction = size_t (*)(const void* data, size_t size, std::FILE* file);
void SetSaveWriteFunction(SaveWriteFunction write);
