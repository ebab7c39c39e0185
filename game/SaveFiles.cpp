/*
 * Keeps the options as a record of raw field bytes in the order they are written, stored with each
 * 0x0A preceded by 0x0D and read back with those pairs collapsed. Writes go to a ".tmp" file
 * beside the target, which is flushed, synced and renamed over the old file. LoadSettings reads
 * the fields in the order SaveSettings writes them. A short file leaves the caller's values in
 * every field it does not reach.
 */
#include "game/SaveFiles.h"

#include "game/GameGlobals.h"
#include "platform/userfolder/UserFolder.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Fields are copied byte for byte from memory, so the stored layout is only the same on
// little-endian machines.
static_assert(std::endian::native == std::endian::little, "save records are little-endian");

std::string SaveFolderPath()
{
    std::string folder;
    platform::GetUserDataFolder(folder);
    return folder + gSaveFolderName;
}

bool ReadTextModeFile(const std::string& path, std::string& record)
{
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    std::string raw;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        raw.append(buffer, got);
    bool ok = !std::ferror(in);
    std::fclose(in);
    if (!ok)
        return false;
    record.clear();
    record.reserve(raw.size());
    // Only a 0x0D directly before a 0x0A is dropped; a lone 0x0D stays, including a last byte. For
    // example, the bytes 41 0D 0A 0D read as 41 0A 0D.
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue; // the pair stands for the one 0x0A that follows
        record.push_back(raw[i]);
    }
    return true;
}

bool WriteTextModeFile(const std::string& path, const std::string& record)
{
    std::string raw;
    raw.reserve(record.size() + 8);
    for (char c : record) {
        if (c == '\n')
            raw.push_back('\r');
        raw.push_back(c);
    }
    std::string temporary = path + ".tmp";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out)
        return false;
    bool ok = std::fwrite(raw.data(), 1, raw.size(), out) == raw.size();
    // Each step is written before "&& ok", so it still runs after an earlier failure, and the file
    // is always closed.
    ok = std::fflush(out) == 0 && ok;
    ok = fsync(fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    // The old file is replaced only after the whole new one was written, synced and closed, so a
    // failed write leaves it as it was.
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    // Any failure removes the temporary file.
    std::remove(temporary.c_str());
    return false;
}

namespace {

// Copies as much of a field as the record still holds.
template <typename T>
void ReadField(const std::string& record, size_t& offset, T& field)
{
    // A field that would run past the end keeps its value, but the offset still advances, so every
    // later field is kept too. For example, a 6-byte record fills a 4-byte mMusicVolume; the next
    // field would end at 8, so mSoundVolume stays.
    if (offset + sizeof(T) <= record.size())
        std::memcpy(&field, record.data() + offset, sizeof(T));
    offset += sizeof(T);
}

template <typename T>
void WriteField(std::string& record, const T& field)
{
    record.append(reinterpret_cast<const char*>(&field), sizeof(T));
}

float KeepVolume(float volume, float fallback)
{
    // NaN fails both comparisons below and would pass through them unchanged, so it takes the
    // fallback instead. Other values clamp to 0..1: 1.7 gives 1 and -0.2 gives 0.
    if (std::isnan(volume))
        return fallback;
    return volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
}

std::string SettingsPath() { return SaveFolderPath() + "/Settings.dat"; }

} // namespace

bool LoadSettings(GameSettings& settings)
{
    std::string record;
    if (!ReadTextModeFile(SettingsPath(), record))
        return false;
    // Parsing into a copy means settings changes only at the end, and a missing field keeps the
    // caller's value.
    GameSettings read = settings;
    size_t offset = 0;
    ReadField(record, offset, read.mMusicVolume);
    ReadField(record, offset, read.mSoundVolume);
    ReadField(record, offset, read.mTips);
    ReadField(record, offset, read.mSystemCursor);
    ReadField(record, offset, read.mWindowed);
    // The fallback is the caller's volume from before the read.
    read.mMusicVolume = KeepVolume(read.mMusicVolume, settings.mMusicVolume);
    read.mSoundVolume = KeepVolume(read.mSoundVolume, settings.mSoundVolume);
    settings = read;
    return true;
}

bool SaveSettings(const GameSettings& settings)
{
    std::string record;
    // This order must match LoadSettings; changing it misreads files that are already saved.
    WriteField(record, settings.mMusicVolume);
    WriteField(record, settings.mSoundVolume);
    WriteField(record, settings.mTips);
    WriteField(record, settings.mSystemCursor);
    WriteField(record, settings.mWindowed);
    return WriteTextModeFile(SettingsPath(), record);
}
