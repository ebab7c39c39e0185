#pragma once
#include "game/save/PlayerList.h"
#include "game/save/SaveRecord.h"

#include <string>

// The players of "Users.dat" and the selected one (gPlayerName,
// gPlayerFileIndex). The record: the entry count and the selected index,
// then per entry the name in 10 bytes (zero-padded; a longer name keeps its
// first 10 characters) and the file number.

inline constexpr char kUsersFile[] = "Users.dat";
// A name keeps this many characters in "Users.dat".
constexpr int kPlayerNameChars = 10;
// Players' file numbers are 0..kMaxPlayerFiles - 1.
constexpr int kMaxPlayerFiles = 100000;

// The record for the list's entries and selection.
std::string EncodeUsers(const PlayerList& list);
// Fills the emptied list with the record's whole entries and selects the
// stored entry when it is kept, else entry 0. An entry whose file number
// lies outside 0..kMaxPlayerFiles - 1, or belongs to an entry before it, is
// left out. False when the record holds no header or no entry kept. A
// record without its whole header (an empty one too), a negative count,
// fewer whole entries than it counts, an entry left out or bytes past its
// entries is damaged: its first problem goes to damage.
bool DecodeUsers(const std::string& record, PlayerList& list, RecordDamage* damage = nullptr);

// Writes "Users.dat" from the list, making the save folder when it is
// missing, then selects the list's player. False when the file could not be
// written (said on standard error; an old file is kept), and without a list,
// which writes nothing.
bool SaveUsers(PlayerList* list);
// Reads "Users.dat" into the list, then selects its player. False when the
// file is missing or cannot be read (the list untouched) or holds no player
// (the list empty). A file that cannot be read is set aside
// (SetAsideSaveFile); a damaged one too, and the players read from it are
// saved in its place (SetAsideDamagedSaveFile).
bool LoadUsers(PlayerList* list);
// The list's selected entry becomes the current player; without one the
// current player stays.
void SelectPlayer(PlayerList* list);

// Creates an empty progress file for a new player and gives its number: the
// lowest number that neither has a file nor belongs to an entry of the list.
// kPlayerFileNotMade when the file cannot be made (LastSaveTrouble says
// why), or kNoPlayerNumberLeft when every number is taken; said on standard
// error.
constexpr int kPlayerFileNotMade = -1;
constexpr int kNoPlayerNumberLeft = -2;
int CreatePlayerFile(const PlayerList* list);
// Removes the progress file of the list's selected entry; the entry stays.
void DeletePlayerFile(PlayerList* list);
// Removes the progress file of that number.
void RemovePlayerFile(int fileNumber);
// Deletes the list's selected player: the list without it is saved first
// (selecting its first entry), and only then is its progress file removed,
// so a run stopped in between leaves either the player with its progress or
// neither. False when there is no selected player or the list could not be
// saved; the list, its selection and the player's file then stay as they were.
bool DeletePlayer(PlayerList* list);
