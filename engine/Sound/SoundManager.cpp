#include "engine/Sound/SoundManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"
#include "engine/Sound/DecodedSound.h"
#include "engine/Sound/Sound.h"
#include "engine/Util/Assert.h"
#include "engine/Util/MathUtil.h"
#include "engine/Util/ParallelFor.h"
#include "platform/audio/AudioDevice.h"
#include "platform/system/ThreadPriority.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <system_error>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The text of a string field; empty when it is missing or not a string.
std::string StringField(const LuaObject& entry, const char* key)
{
    LuaObject value = entry.GetField(key);
    return value.IsString() ? std::string(value.ToString()) : std::string();
}

} // namespace

SoundManager* SoundManager::GetSingleton() { return GetChecked("SoundManager", __FILE__, __LINE__); }

SoundManager::SoundManager(platform::WindowSystem* window)
{
    mDevice = platform::GetAudioSystem().CreateDevice();
    if (!mDevice) {
        LogManager::Print("Error DirectSoundCreate8");
        return;
    }
    if (!mDevice->SetCooperativeLevel(window, platform::kCooperativePriority)) {
        LogManager::Print("Error SetCooperativeLevel");
        return;
    }
    platform::AudioBufferDesc primaryDesc;
    primaryDesc.flags = platform::kBufferPrimary;
    std::unique_ptr<platform::AudioBuffer> primary = mDevice->CreateSoundBuffer(primaryDesc);
    if (!primary) {
        LogManager::Print("Error CreateSoundBuffer");
        return;
    }
    if (!primary->SetFormat(platform::Pcm16Format(2, 44100))) {
        LogManager::Print("Error SetFormat");
        return;
    }
    primary.reset(); // the output keeps the format
    mSoundVolume = 0.0f;
    mMusicVolume = 0.0f;

    LoadAudioList("audiolist.audio", "audiolist");

    try {
        mThread = std::thread(&SoundManager::StreamThread, this);
    } catch (const std::system_error&) {
        LogManager::Print("Error CreateThread");
    }
}

SoundManager::~SoundManager()
{
    Shutdown();
    mDevice.reset();
}

void SoundManager::Shutdown()
{
    if (mThread.joinable()) {
        {
            std::lock_guard<std::mutex> wake(mWakeMutex);
            mStopThread = true;
        }
        mWake.notify_all();
        // Without the sound lock: the thread may need it to end its pass.
        mThread.join();
    }
    Lock lock(mLock);
    for (auto& entry : mSounds)
        delete entry.second;
    mSounds.clear();
    mStreams.clear();
}

void SoundManager::StreamThread()
{
    // A failure leaves the normal priority: the ring holds far more than a period.
    platform::RaiseThreadPriority();
    while (!mStopThread) {
        {
            Lock lock(mLock);
            for (Sound* sound : mStreams)
                sound->Update();
        }
        std::unique_lock<std::mutex> wake(mWakeMutex);
        mWake.wait_for(wake, std::chrono::milliseconds(kStreamPeriodMs), [this] { return mStopThread.load(); });
    }
}

void SoundManager::LoadAudioList(const std::string& file, const std::string& table)
{
    if (!mDevice)
        return;
    LuaScript script;
    script.DoFile(file, false);
    LuaObject list = script.GetGlobal(table);
    LogManager::Print("%s,%s", file.c_str(), table.c_str());
    if (list.IsTable())
        ReadScript(list);
}

void SoundManager::ReadScript(const LuaObject& table)
{
    // One entry of the list as it is read, with its file.
    struct Entry {
        std::string name;
        int cache;
        SoundType type;
        float volume;
        std::optional<float> frequency;
        float pan;
        DecodedSound sound;
    };
    std::vector<Entry> entries;
    ForEachValue(table, [&entries](const LuaObject& entry) {
        if (!entry.IsTable())
            return;
        std::string name = StringField(entry, "Name");
        std::string file = StringField(entry, "File");
        // A count outside 0..65535 is taken as the nearest one it can hold.
        const int cache = std::clamp(entry.GetInt("Cache").value_or(1), 0, 65535);
        // Any other number than music's is a short sound.
        const SoundType type =
            entry.GetInt("Type") == static_cast<int>(SoundType::Music) ? SoundType::Music : SoundType::Sound;
        entries.push_back(Entry{std::move(name), cache, type, entry.GetFloat("Volume").value_or(1.0f),
                                entry.GetFloat("Frequency"), entry.GetFloat("Pan").value_or(0.0f),
                                DecodedSound(std::move(file), type == SoundType::Music, Sound::kRingBytes)});
    });

    // The files are read here, in list order; the decoding, most of the
    // time of a list, runs on every core. The sounds are then made and
    // registered in list order, with every message where it always was.
    for (Entry& entry : entries)
        entry.sound.Read();
    ParallelFor(entries.size(), [&entries](size_t i) { entries[i].sound.Decode(); });

    for (Entry& entry : entries) {
        if (entry.name.empty())
            ReportAssert(kEngineModule, "Name='' (SoundManager::ReadScript)", __FILE__, __LINE__);
        if (entry.sound.mFile.empty())
            ReportAssert(kEngineModule, "file='' (SoundManager::ReadScript)", __FILE__, __LINE__);

        auto* sound = new Sound(mDevice.get(), std::move(entry.sound), entry.type, static_cast<uint16_t>(entry.cache));
        sound->SetVolumeAll(entry.volume, 1.0f, 1.0f);
        sound->SetMasterVolume(entry.volume);
        if (entry.frequency)
            sound->SetFrequency(*entry.frequency);
        sound->SetPanAll(entry.pan);

        Add(entry.name, sound);
    }
}

void SoundManager::Add(const std::string& name, Sound* sound)
{
    if (!mDevice) {
        delete sound; // owned from the call on
        return;
    }
    if (!sound) {
        ReportAssert(kEngineModule, "sound==NULL (SoundManager::Add)", __FILE__, __LINE__);
        return;
    }
    LogManager::Print("Load Sound: %s", name.c_str());
    if (!mSounds.emplace(name, sound).second) {
        ReportAssert(kEngineModule, "File with the name " + name + " already exists." + " (SoundManager::Add)",
                     __FILE__, __LINE__);
        delete sound;
        return;
    }
    if (sound->GetType() == SoundType::Music) {
        Lock lock(mLock);
        mStreams.push_back(sound);
    }
}

Sound* SoundManager::GetByName(const std::string& name, bool reportIfMissing)
{
    if (!mDevice)
        return nullptr;
    auto found = mSounds.find(name);
    if (found != mSounds.end())
        return found->second;
    if (reportIfMissing)
        ReportAssert(kEngineModule, "File not found " + name + " (SoundManager::GetByName)", __FILE__, __LINE__);
    else
        LogManager::Print("File not found: %s", name.c_str());
    return nullptr;
}

float SoundManager::GetVolume(SoundType type) const { return type == SoundType::Music ? mMusicVolume : mSoundVolume; }

void SoundManager::SetVolume(float volume, SoundType type)
{
    Lock lock(mLock);
    if (type == SoundType::Music) {
        mMusicVolume = volume;
        for (Sound* sound : mStreams)
            sound->SetMasterVolume(volume);
        return;
    }
    mSoundVolume = volume;
    for (auto& entry : mSounds)
        if (entry.second->GetType() == type)
            entry.second->SetMasterVolume(volume);
}

size_t SoundManager::GetStreamCount() const
{
    Lock lock(mLock);
    return mStreams.size();
}
