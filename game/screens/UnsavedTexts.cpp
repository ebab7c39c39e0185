#include "game/screens/UnsavedTexts.h"

#include "game/save/GameSettings.h"
#include "game/save/PlayerProfiles.h"

#include <vector>

UnsavedCause CauseOf(SaveTrouble trouble, UnsavedCause fileCause)
{
    switch (trouble) {
    case SaveTrouble::Folder:
        return UnsavedCause::Folder;
    case SaveTrouble::OtherCopy:
        return UnsavedCause::OtherCopy;
    case SaveTrouble::DiskFull:
        return UnsavedCause::DiskFull;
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
    }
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

std::string NotSavedNoticeText(const std::map<std::string, SaveTrouble>& failed)
{
    bool players = false, progress = false, options = false, full = false, folder = false;
    for (const auto& [name, trouble] : failed) {
        players = players || name == kUsersFile;
        options = options || name == kSettingsFile;
        progress = progress || (name != kUsersFile && name != kSettingsFile);
        full = full || trouble == SaveTrouble::DiskFull;
        folder = folder || trouble == SaveTrouble::Folder;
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
    if (full)
        text += UnsavedReason(UnsavedCause::DiskFull);
    else if (folder)
        text += UnsavedReason(UnsavedCause::Folder);
    else if (what.size() > 1)
        text += "their files cannot be written";
    else
        text += options ? "their file cannot be written" : "its file cannot be written";
    return text + ".";
}
