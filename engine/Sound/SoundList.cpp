#include "engine/Sound/SoundList.h"

#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaObject.h"
#include "engine/Sound/Sound.h"
#include "engine/Util/BackgroundThreads.h"
#include "engine/Util/ParallelFor.h"

#include <algorithm>
#include <system_error>

namespace {

// The text of a string field; empty when it is missing or not a string.
std::string StringField(const LuaObject& entry, const char* key)
{
    LuaObject value = entry.GetField(key);
    return value.IsString() ? std::string(value.ToString()) : std::string();
}

} // namespace

SoundList::SoundList(const LuaObject& table)
{
    ForEachValue(table, [this](const LuaObject& entry) {
        if (!entry.IsTable())
            return;
        std::string name = StringField(entry, "Name");
        std::string file = StringField(entry, "File");
        // A count outside 0..65535 is taken as the nearest one it can hold.
        const int cache = std::clamp(entry.GetInt("Cache").value_or(1), 0, 65535);
        // Any other number than music's is a short sound.
        const SoundType type =
            entry.GetInt("Type") == static_cast<int>(SoundType::Music) ? SoundType::Music : SoundType::Sound;
        mEntries.push_back(Entry{std::move(name), cache, type, entry.GetFloat("Volume").value_or(1.0f),
                                 entry.GetFloat("Frequency"), entry.GetFloat("Pan").value_or(0.0f),
                                 DecodedSound(std::move(file), type == SoundType::Music, Sound::kRingBytes)});
        // Decoded when first played: the first screens play few of a list's
        // sounds, and most of a game's sounds belong to scenes not yet shown.
        mEntries.back().sound.mDeferred = true;
    });
    // The files are read here, in list order; they are checked on every core.
    for (Entry& entry : mEntries)
        entry.sound.Read();
}

SoundList::~SoundList() { Wait(); }

void SoundList::DecodeRest()
{
    for (size_t i = mNext++; i < mEntries.size(); i = mNext++)
        mEntries[i].sound.Decode();
}

void SoundList::Decode()
{
    ParallelFor(std::max(1u, std::thread::hardware_concurrency()), [this](size_t) { DecodeRest(); });
}

void SoundList::StartDecoding()
{
    if (mDecoder.joinable() || mNext >= mEntries.size())
        return;
    try {
        // At the caller's priority: the work is short (a page, for deferred
        // entries), and a Wait on threads below it could wait long on a busy
        // machine. The caller's Wait takes up what is left. Their work is for
        // frames to come: the pacer leaves it out of the splash's frames.
        mDecoder = std::thread([this] {
            ParallelFor(std::max(1u, std::thread::hardware_concurrency()) - 1, [this](size_t) {
                BackgroundThreads::Member background;
                DecodeRest();
            });
        });
    } catch (const std::system_error&) {
        // Wait decodes them.
    }
}

void SoundList::Wait()
{
    DecodeRest();
    if (mDecoder.joinable())
        mDecoder.join();
}
