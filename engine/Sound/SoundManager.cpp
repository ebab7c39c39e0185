/*
 * Opens the audio device, sets the output to 16-bit stereo at 44100 Hz and loads the start list.
 * Sound lists arrive through LoadAudioList, either directly or after being begun or deferred, and
 * every path ends in MakeSounds and Add. The name map owns each sound, and music sounds are also
 * kept in the stream list, which the streaming thread updates each period under the sound lock. A
 * deferred list loads before any lookup, registration or other list, so sounds register in the
 * order their lists were named. Shutdown must run before the device goes, as the destructor does.
 */
#include "engine/Sound/SoundManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundList.h"
#include "engine/Util/Assert.h"
#include "engine/Util/MathUtil.h"
#include "platform/audio/AudioDevice.h"
#include "platform/system/ThreadPriority.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

} // namespace

SoundManager* SoundManager::GetSingleton() { return GetChecked("SoundManager", __FILE__, __LINE__); }

SoundManager::SoundManager(platform::WindowSystem* window)
{
    // Any failure from here on logs and returns before the start list loads and before the
    // streaming thread starts.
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
    // Both type volumes start at 0 here rather than the header's 1; each sound's own list volume
    // is set in MakeSounds.
    mSoundVolume = 0.0f;
    mMusicVolume = 0.0f;

    LoadAudioList("audiolist.audio", "audiolist");

    try {
        // If the thread cannot start, the sounds still load but nothing feeds the streams, and
        // IsStreaming reports false.
        mThread = std::thread(&SoundManager::StreamThread, this);
    } catch (const std::system_error&) {
        LogManager::Print("Error CreateThread");
    }
}

void SoundManager::Shutdown()
{
    // A list deferred or begun and never loaded: nothing of it is made, and
    // its decoding ends first.
    mDeferred.reset();
    // Destroying the begun list waits for its background decoding, which works on that list's
    // entries.
    mBegun.reset();
    if (mThread.joinable()) {
        {
            std::lock_guard<std::mutex> wake(mWakeMutex);
            // Set under the wake mutex, so the thread cannot test the flag and then sleep past the
            // notify.
            mStopThread = true;
        }
        mWake.notify_all();
        // Without the sound lock: the thread may need it to end its pass.
        mThread.join();
    }
    Lock lock(mLock);
    // The map owns every sound; the stream list holds the same pointers, so it is only cleared.
    for (auto& entry : mSounds)
        delete entry.second;
    mSounds.clear();
    mStreams.clear();
}

void SoundManager::StreamThread()
{
    // A failure leaves the normal priority: the ring holds far more than a period.
    platform::RaiseThreadPriority();
    // Each pass updates every stream under the sound lock, then sleeps one period (50 ms) unless
    // Shutdown wakes it early.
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

struct SoundManager::BegunList {
    std::string file;
    std::string table;
    std::unique_ptr<SoundList> list;
};

SoundManager::~SoundManager()
{
    Shutdown();
    mDevice.reset();
}

void SoundManager::BeginAudioList(const std::string& file, const std::string& table)
{
    // Only one list can be begun at a time; a second call is ignored until the first is loaded.
    if (!mDevice || mBegun)
        return;
    LuaScript script;
    script.DoFile(file, false);
    LuaObject list = script.GetGlobal(table);
    // A script without that table still leaves a begun record with no list, so the matching
    // LoadAudioList logs its line and makes nothing.
    mBegun.reset(new BegunList{file, table, list.IsTable() ? std::make_unique<SoundList>(list) : nullptr});
    if (mBegun->list)
        mBegun->list->StartDecoding();
}

void SoundManager::DeferAudioList(const std::string& file, const std::string& table)
{
    if (!mDevice)
        return;
    // Lists load in the order they were named.
    LoadDeferred();
    mDeferred.reset(new DeferredList{file, table});
}

bool SoundManager::BeginDeferred()
{
    if (!mDeferred || mBegun)
        return false;
    // mDeferred stays set: the later LoadDeferred reaches LoadAudioList, which finds this begun
    // list and uses its checked entries.
    BeginAudioList(mDeferred->file, mDeferred->table);
    return true;
}

void SoundManager::LoadDeferred()
{
    if (!mDeferred)
        return;
    // Taken first: loading it registers sounds, which would load it again.
    const std::unique_ptr<DeferredList> deferred = std::move(mDeferred);
    LoadAudioList(deferred->file, deferred->table);
    // Only the types whose volume was set after the defer are reapplied. For example, defer, then
    // SetVolume(0.5, Music): once loaded, every stream gets master volume 0.5.
    if (deferred->musicVolumeSet)
        SetVolume(mMusicVolume, SoundType::Music);
    if (deferred->soundVolumeSet)
        SetVolume(mSoundVolume, SoundType::Sound);
}

void SoundManager::LoadAudioList(const std::string& file, const std::string& table)
{
    if (!mDevice)
        return;
    LoadDeferred();
    // A begun list is used only when both file and table match; any other list leaves it begun and
    // is read afresh.
    if (mBegun && mBegun->file == file && mBegun->table == table) {
        std::unique_ptr<BegunList> begun = std::move(mBegun);
        LogManager::Print("%s,%s", file.c_str(), table.c_str());
        if (begun->list) {
            // Wait decodes on this thread whatever the background has not reached, then joins the
            // decoder.
            begun->list->Wait();
            MakeSounds(*begun->list);
        }
        return;
    }
    LuaScript script;
    // Without a begun match the script runs now, and its entries are decoded on every core before
    // this returns.
    script.DoFile(file, false);
    LuaObject list = script.GetGlobal(table);
    LogManager::Print("%s,%s", file.c_str(), table.c_str());
    if (list.IsTable())
        ReadScript(list);
}

void SoundManager::ReadScript(const LuaObject& table)
{
    // ReadScript can also be called directly, so a deferred list loads first here too.
    LoadDeferred();
    SoundList list(table);
    list.Decode();
    MakeSounds(list);
}

void SoundManager::MakeSounds(SoundList& list)
{
    // In list order, with every message where it always was.
    for (SoundList::Entry& entry : list.GetEntries()) {
        // An empty name or file is reported, yet the sound is still made and registered.
        if (entry.name.empty())
            ReportAssert(kEngineModule, "Name='' (SoundManager::ReadScript)", __FILE__, __LINE__);
        if (entry.sound.mFile.empty())
            ReportAssert(kEngineModule, "file='' (SoundManager::ReadScript)", __FILE__, __LINE__);

        // The entry's decoded data moves into the sound; the cache was clamped to 0..65535 when
        // read, so the cast keeps its value.
        auto* sound = new Sound(mDevice.get(), std::move(entry.sound), entry.type, static_cast<uint16_t>(entry.cache));
        sound->SetVolumeAll(entry.volume, 1.0f, 1.0f);
        sound->SetMasterVolume(entry.volume);
        // Frequency is set only when the entry gave one.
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
    // A list deferred before this sound registers its own first, as it
    // would have.
    LoadDeferred();
    LogManager::Print("Load Sound: %s", name.c_str());
    // On a duplicate name the first sound stays; the new one is reported and deleted, so the
    // caller must not use it afterwards.
    if (!mSounds.emplace(name, sound).second) {
        ReportAssert(kEngineModule, "File with the name " + name + " already exists." + " (SoundManager::Add)",
                     __FILE__, __LINE__);
        delete sound;
        return;
    }
    // Music also goes into the stream list, under the sound lock because the streaming thread
    // walks that list.
    if (sound->GetType() == SoundType::Music) {
        Lock lock(mLock);
        mStreams.push_back(sound);
    }
}

Sound* SoundManager::GetByName(const std::string& name, bool reportIfMissing)
{
    if (!mDevice)
        return nullptr;
    // A lookup loads a deferred list first, so its names can be found.
    LoadDeferred();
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
    // Flagged before the lock, so LoadDeferred reapplies this volume to the deferred list's sounds
    // once they exist.
    if (mDeferred)
        (type == SoundType::Music ? mDeferred->musicVolumeSet : mDeferred->soundVolumeSet) = true;
    Lock lock(mLock);
    if (type == SoundType::Music) {
        mMusicVolume = volume;
        // Every music sound was put in the stream list by Add, so that list alone reaches them
        // all.
        for (Sound* sound : mStreams)
            sound->SetMasterVolume(volume);
        return;
    }
    mSoundVolume = volume;
    // Other types walk the whole map and change only the sounds of the given type.
    for (auto& entry : mSounds)
        if (entry.second->GetType() == type)
            entry.second->SetMasterVolume(volume);
}

size_t SoundManager::GetStreamCount() const
{
    // Locked because the stream list is changed under the sound lock.
    Lock lock(mLock);
    return mStreams.size();
}
