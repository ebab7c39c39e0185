/*
 * Turns failed saves into the sentences the player dialogs and the main menu show. CauseOf maps a
 * store trouble to a cause, UnsavedReason gives each cause a lower-case clause, and the text
 * builders wrap that clause in a sentence. NotSavedNoticeText instead sums up a map of failed file
 * names, naming what was lost and giving one reason for all of it.
 */
#include "game/screens/UnsavedTexts.h"

#include "game/save/GameSettings.h"
#include "game/save/PlayerProfiles.h"

#include <vector>

// A folder, a full disk, another copy or a list not set aside each give their own cause. Any other
// trouble is blamed on the file cause the caller passes.
UnsavedCause CauseOf(SaveTrouble trouble, UnsavedCause fileCause)
{
    switch (trouble) {
    case SaveTrouble::Folder:
        return UnsavedCause::Folder;
    case SaveTrouble::OtherCopy:
        return UnsavedCause::OtherCopy;
    case SaveTrouble::DiskFull:
        return UnsavedCause::DiskFull;
    case SaveTrouble::NotSetAside:
        // Of the files that a new player is saved in, only the list is read
        // first: a new progress file is made where nothing lies.
        return UnsavedCause::ListNotSetAside;
    default:
        return fileCause;
    }
}

const char* UnsavedReason(UnsavedCause cause)
{
    switch (cause) {
    case UnsavedCause::Folder:
        return "the game's data folder cannot be written";
    case UnsavedCause::PlayerList:
        return "the list of players cannot be written";
    case UnsavedCause::PlayerFile:
        return "this player's file cannot be made";
    case UnsavedCause::OtherCopy:
        return "another copy of the game is running";
    case UnsavedCause::DiskFull:
        return "the disk is full";
    case UnsavedCause::NoRoom:
        return "there is no room for another player";
    case UnsavedCause::ListNotSetAside:
        return "the damaged list cannot be set aside";
    }
    // Reached only for a value outside the enum, which leaves the sentence with an empty reason.
    return "";
}

std::string PlayerNotSavedText(UnsavedCause cause)
{
    return std::string("This player cannot be saved: ") + UnsavedReason(cause) + ".";
}

std::string PlayUnsavedText(UnsavedCause cause)
{
    // On a line of its own, as a wrapped text never moves its last word on.
    return PlayerNotSavedText(cause) + "\nPress OK to play without saving.";
}

std::string NameUnsavedText(UnsavedCause cause)
{
    return std::string("Nothing can be saved: ") + UnsavedReason(cause) + ".\nType a name to play without saving.";
}

std::string UnsavedNoticeText(UnsavedCause cause)
{
    return std::string("Nothing is saved: ") + UnsavedReason(cause) + ".";
}

// Any name other than the list or settings file counts as progress. A failed progress file and
// settings file give "Your progress and options were not saved:\n". The reason is chosen in order:
// a full disk, then the folder, then set-aside, else a plain write failure. An empty map gives an
// empty text.
std::string NotSavedNoticeText(const std::map<std::string, SaveTrouble>& failed)
{
    bool players = false, progress = false, options = false, full = false, folder = false, notAside = false;
    for (const auto& [name, trouble] : failed) {
        players = players || name == kUsersFile;
        options = options || name == kSettingsFile;
        progress = progress || (name != kUsersFile && name != kSettingsFile);
        full = full || trouble == SaveTrouble::DiskFull;
        folder = folder || trouble == SaveTrouble::Folder;
        notAside = notAside || trouble == SaveTrouble::NotSetAside;
    }
    std::vector<const char*> what;
    if (players)
        what.push_back("list of players");
    if (progress)
        what.push_back("progress");
    if (options)
        what.push_back("options");
    if (what.empty())
        return "";
    std::string text = "Your ";
    for (size_t i = 0; i < what.size(); ++i)
        text += std::string(i == 0 ? "" : i + 1 == what.size() ? " and " : ", ") + what[i];
    // Why on a line of its own: a wrapped text never moves its last word on.
    text += what.size() == 1 && !options ? " was not saved:\n" : " were not saved:\n";
    // Options alone read "their damaged file", and two or more things read "their ... files".
    const std::string whose = what.size() > 1 || options ? "their " : "its ";
    const std::string files = what.size() > 1 ? "files" : "file";
    if (full)
        text += UnsavedReason(UnsavedCause::DiskFull);
    else if (folder)
        text += UnsavedReason(UnsavedCause::Folder);
    else if (notAside)
        text += whose + "damaged " + files + " cannot be set aside";
    else
        text += whose + files + " cannot be written";
    return text + ".";
}
