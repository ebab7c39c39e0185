#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// The temporary files that ReplaceUserFile writes a file's new bytes to,
// beside the file: "<name>.tmp." and kTemporaryLetters letters or digits. A
// program that stops between making one and renaming it leaves it behind.

constexpr size_t kTemporaryLetters = 6;

// A temporary file's path for the file at path, its letters picked by the
// random bytes.
std::string TemporaryPath(const std::string& path, const unsigned char (&random)[kTemporaryLetters]);

// The name of the file that a temporary file of that name is for ("Users.dat"
// for "Users.dat.tmp.Ab12Cd"); empty for a name that no temporary file has.
std::string TemporaryFileOwner(const std::string& name);

// A temporary file older than this was left by a run that stopped between
// making it and renaming it; a younger one may be another copy's save in
// progress.
constexpr int kStaleTemporarySeconds = 3600;

// Removes the stale temporary files of that file: regular files whose
// TemporaryFileOwner is its name, untouched for kStaleTemporarySeconds. A
// name that only begins like one ("<name>.tmp", "<name>.tmp.old") stays.
void RemoveStaleTemporaries(const std::string& path);

// Removes, whatever their age, the temporary files in the folder of the
// files that ownerKnown accepts by name: for a program that knows that no
// other copy of it saves there now. A link of such a name goes itself, never
// what it points to; a folder or anything else that is no file stays.
void RemoveLeftoverTemporaries(const std::string& folder, const std::function<bool(const std::string&)>& ownerKnown);

} // namespace platform
