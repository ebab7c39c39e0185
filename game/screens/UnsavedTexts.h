#pragma once
#include "game/save/SaveStore.h"

#include <map>
#include <string>

// What the player dialogs tell a player whose players cannot be saved, and
// why, in a player's words.
enum class UnsavedCause {
    Folder,          // the save folder cannot be had or written
    PlayerList,      // "Users.dat" cannot be written
    PlayerFile,      // the new player's progress file cannot be made
    OtherCopy,       // another running copy of the game keeps the save folder
    DiskFull,        // the disk is full
    NoRoom,          // every player file number is taken
    ListNotSetAside, // "Users.dat" could not be read, nor set aside, so it is not saved over
};

// The cause of a failed save: a folder, a full disk, another copy or a list
// of players that cannot be set aside as the store says, else a file, the
// one named by fileCause.
UnsavedCause CauseOf(SaveTrouble trouble, UnsavedCause fileCause);
// "the list of players cannot be written"
const char* UnsavedReason(UnsavedCause cause);
// A new player is refused: "This player cannot be saved: <reason>."
std::string PlayerNotSavedText(UnsavedCause cause);
// The first player cannot be saved: the same, then on a line of its own
// "Press OK to play without saving."
std::string PlayUnsavedText(UnsavedCause cause);
// The first player's dialog while nothing can be saved: "Nothing can be
// saved: <reason>.", then on a line of its own "Type a name to play
// without saving."
std::string NameUnsavedText(UnsavedCause cause);
// Under the main menu while nothing is saved: "Nothing is saved: <reason>."
std::string UnsavedNoticeText(UnsavedCause cause);
// Under the main menu after saves that failed (FailedSaves): what was not
// saved, and on the next line why: "Your progress and options were not
// saved:\nthe disk is full."
std::string NotSavedNoticeText(const std::map<std::string, SaveTrouble>& failed);
