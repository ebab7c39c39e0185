#pragma once
#include "game/save/SaveRecord.h"

#include <cstddef>
#include <string>

// A player's progress: the globals gLevel, gWorld, gSavedLevelScore,
// gSavedTotalScore, gMisclickWarningShown, gHardMode and gMedalTotal, kept
// in "User<n>.dat" as a 19-byte record in that order, n being
// gPlayerFileIndex. Flags are stored as 0 or 1.

// The progress of a new game: world 1, level index 0, nothing scored, no
// medals, no warning shown, normal mode.
void ResetProgress();

// The record of the progress in the globals.
std::string EncodeProgress();
// The size of a whole progress record.
constexpr size_t kProgressRecordSize = 19;

// Puts a record's progress into the globals. Fields missing from a short
// record take their reset values. False, with the progress reset, when the
// record does not hold the level whole, or holds a world outside 1..5 or a
// level index outside 0..the world's level count. A record that is not
// whole (but empty), is longer than a record or holds such values is
// damaged: its first problem goes to damage.
bool DecodeProgress(const std::string& record, RecordDamage* damage = nullptr);

// Writes the selected player's progress file. False: no player selected
// (gPlayerFileIndex below 0), no save folder, or a failed write (said on
// standard error; an old file is kept).
bool SaveProgress();
// Reads the selected player's progress file into the globals. False with
// the globals untouched when no player is selected or there is no file (or
// one that cannot be read, which is set aside); false with the progress
// reset when the file is empty or damaged past use. A damaged file is set
// aside, and the progress read from it saved in its place (an empty file
// when it starts anew; SetAsideDamagedSaveFile).
bool LoadProgress();

// "User<n>.dat".
std::string ProgressFileName(int fileNumber);
// The n of a name that ProgressFileName gives; -1 for any other name.
int ProgressFileNumber(const std::string& name);
