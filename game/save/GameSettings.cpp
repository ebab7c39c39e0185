/*
 * Moves the options between the running game, a byte record and the settings file. Capture reads
 * the live values, and EncodeSettings writes them in a fixed order. DecodeSettings reads a record
 * back onto existing settings, keeping volumes in range and noting each problem. LoadSettings
 * passes that damage on, with a re-encoded record to put in the file's place.
 */
#include "game/save/GameSettings.h"

#include "engine/App/Application.h"
#include "engine/Gui/CursorManager.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameGlobals.h"
#include "game/save/SaveRecord.h"
#include "game/save/SaveStore.h"

#include <cmath>
#include <cstdio>

namespace {

float KeepVolume(float volume, float fallback)
{
    // NaN compares false with every bound, so it is caught first; then 1.3 becomes 1, -0.2 becomes
    // 0 and 0.5 stays.
    if (std::isnan(volume))
        return fallback;
    return volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
}

} // namespace

void GameSettings::Capture(Application* application)
{
    SoundManager* sound = SoundManager::GetSingleton();
    mMusicVolume = sound->GetVolume(SoundType::Music);
    mSoundVolume = sound->GetVolume(SoundType::Sound);
    mTips = gTipsEnabled;
    mSystemCursor = CursorManager::GetSingleton()->GetUseSystemCursor();
    // Without an application, the window flag keeps its value.
    if (application)
        mWindowed = application->IsWindowed();
}

std::string EncodeSettings(const GameSettings& settings)
{
    RecordWriter record;
    record.PutFloat(settings.mMusicVolume);
    record.PutFloat(settings.mSoundVolume);
    record.PutFlag(settings.mTips);
    record.PutFlag(settings.mSystemCursor);
    record.PutFlag(settings.mWindowed);
    return record.Bytes();
}

void DecodeSettings(const std::string& record, GameSettings& settings, RecordDamage* damage)
{
    RecordDamage found;
    // Works on a copy, so settings changes only at the end, and the fields a short record lacks
    // keep the caller's values.
    GameSettings read = settings;
    RecordReader reader(record);
    // The && chain stops at the first field that runs out, and the fields before it keep what was
    // read.
    bool whole = reader.GetFloat(read.mMusicVolume) && reader.GetFloat(read.mSoundVolume) &&
                 reader.GetFlag(read.mTips) && reader.GetFlag(read.mSystemCursor) && reader.GetFlag(read.mWindowed);
    if (!whole)
        found.Note(std::to_string(record.size()) + " of its " + std::to_string(kSettingsRecordSize) + " bytes",
                   "the missing options keep their values");
    else if (reader.Remaining() > 0)
        found.Note(std::to_string(record.size()) + " bytes, more than its " + std::to_string(kSettingsRecordSize),
                   "the options at its start are read");
    // fallback is the caller's old volume, not the record's, so a NaN restores the value in use
    // before decoding.
    auto keep = [&found](const char* what, float& volume, float fallback) {
        const float kept = KeepVolume(volume, fallback);
        if (std::isnan(volume)) {
            found.Note(std::string("its ") + what + " volume is not a number", "such a volume keeps its value");
        } else if (kept != volume) {
            char text[64];
            std::snprintf(text, sizeof text, "its %s volume %g lies outside 0..1", what, static_cast<double>(volume));
            found.Note(text, "volumes are kept within 0..1");
        }
        volume = kept;
    };
    keep("music", read.mMusicVolume, settings.mMusicVolume);
    keep("sound", read.mSoundVolume, settings.mSoundVolume);
    settings = read;
    // damage is overwritten even when nothing was noted.
    if (damage)
        *damage = found;
}

bool LoadSettings(GameSettings& settings)
{
    std::string record;
    if (!ReadSaveFile(kSettingsFile, record))
        return false;
    RecordDamage damage;
    DecodeSettings(record, settings, &damage);
    SetAsideDamagedSaveFile(kSettingsFile, damage, EncodeSettings(settings));
    return true;
}

bool SaveSettings(const GameSettings& settings) { return WriteSaveFile(kSettingsFile, EncodeSettings(settings)); }
