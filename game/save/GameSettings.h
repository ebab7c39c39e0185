#pragma once
#include "game/save/SaveRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Application;

// The record of "Settings.dat": 11 bytes before the text-mode expansion,
// in this order. A fresh record holds what the game uses when there is no
// file: volumes 0.7, tips on, the system cursor, full screen.
constexpr size_t kSettingsRecordSize = 11;

struct GameSettings {
    float mMusicVolume = 0.7f;
    float mSoundVolume = 0.7f;
    uint8_t mTips = 1;
    uint8_t mSystemCursor = 1;
    uint8_t mWindowed = 0;

    // The options as the running game has them: the two volumes, the tips
    // flag, the cursor switch and the window mode.
    void Capture(Application* application);

    bool operator==(const GameSettings&) const = default;
};

// The settings file's record for the settings, and back. Decoding starts
// from what the record held: fields past the end of a short record keep
// their values; volumes are kept within 0..1 (a NaN keeps the old value).
// A short or a longer record, or a volume outside 0..1, is damage: its
// problem goes to damage.
std::string EncodeSettings(const GameSettings& settings);
void DecodeSettings(const std::string& record, GameSettings& settings, RecordDamage* damage = nullptr);

inline constexpr char kSettingsFile[] = "Settings.dat";

// Reads "Settings.dat" into the record; false, record untouched, when there
// is no such file, one that cannot be read, or no save folder. A file that
// cannot be read is set aside (SetAsideSaveFile); a damaged one too, and the
// options read from it saved in its place (SetAsideDamagedSaveFile).
bool LoadSettings(GameSettings& settings);
// Writes "Settings.dat"; false (said on standard error, an old file kept)
// when it fails.
bool SaveSettings(const GameSettings& settings);
