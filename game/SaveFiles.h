#pragma once
#include <cstdint>
#include <string>

// The save files are byte records stored the way a text-mode stream writes
// them: each 0x0A byte of the record is kept on disk as 0x0D 0x0A.

// The record of "Settings.dat" (11 bytes on disk before the expansion).
// A fresh record holds what the game uses when there is no file.
struct GameSettings {
    float mMusicVolume = 0.7f;
    float mSoundVolume = 0.7f;
    uint8_t mTips = 1;
    uint8_t mSystemCursor = 1;
    uint8_t mWindowed = 0;
};

// The save folder: the user's application-data folder followed by
// gSaveFolderName. Empty folder part when none can be found.
std::string SaveFolderPath();

// Reads "Settings.dat" into the record: false when it cannot be opened;
// fields past the end of a short file keep their values, and volumes are
// kept within 0..1.
bool LoadSettings(GameSettings& settings);
// Writes "Settings.dat" in one piece: a failure leaves the old file whole.
bool SaveSettings(const GameSettings& settings);

// A file's record with the text-mode pairs 0x0D 0x0A turned back into 0x0A.
bool ReadTextModeFile(const std::string& path, std::string& record);
// Stores a record with each 0x0A written as 0x0D 0x0A, through a temporary
// file renamed over the old one.
bool WriteTextModeFile(const std::string& path, const std::string& record);
