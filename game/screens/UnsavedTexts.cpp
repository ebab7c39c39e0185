#include "game/screens/UnsavedTexts.h"

UnsavedCause CauseOf(SaveTrouble trouble, UnsavedCause fileCause)
{
    switch (trouble) {
    case SaveTrouble::Folder:
        return UnsavedCause::Folder;
    case SaveTrouble::OtherCopy:
        return UnsavedCause::OtherCopy;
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
    }
    return "";
}

std::string PlayerNotSavedText(UnsavedCause cause)
{
    return std::string("This player cannot be saved: ") + UnsavedReason(cause) + ".";
}

std::string PlayUnsavedText(UnsavedCause cause)
{
    return PlayerNotSavedText(cause) + " Press OK to play without saving.";
}

std::string NameUnsavedText(UnsavedCause cause)
{
    return std::string("Nothing can be saved: ") + UnsavedReason(cause) + ". Type your name to play without saving.";
}

std::string UnsavedNoticeText(UnsavedCause cause)
{
    return std::string("Nothing is saved: ") + UnsavedReason(cause) + ".";
}
