#pragma once
#include "engine/Sound/SoundType.h"
#include "engine/Util/Singleton.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class AudioDevice;
class WindowSystem;
} // namespace platform
class LuaObject;
class Sound;
class SoundList;

// The engine's sound front: opens the audio device, owns every named sound
// of the sound lists (".audio" scripts), keeps the volumes of the two types
// (0 the sounds, 1 the music) and runs the streaming thread that keeps the
// streamed sounds fed. Without a device it is inert: nothing loads and
// every lookup gives null.
//
// The sound lock is the one lock of the sound code. The streaming thread
// holds it for each whole pass over the streams; the main thread for every
// public operation of a sound and for the manager's changes to the stream
// list. The audio device's own lock is only ever taken inside it.
class SoundManager : public Singleton<SoundManager> {
public:
    // Opens the device, loads "audiolist.audio" and starts the streaming thread.
    explicit SoundManager(platform::WindowSystem* window);
    ~SoundManager();

    // Ends the streaming thread, then deletes every sound.
    void Shutdown();

    // Reads a sound list: the global table `table` of the script `file`.
    // When the same list was begun, its sounds are made from what was
    // checked meanwhile; the log gets the same lines in the same order. Each
    // sound is decoded when first played.
    void LoadAudioList(const std::string& file, const std::string& table);
    // Begins a list that LoadAudioList will load later: runs its script and
    // reads its files now, and checks them in the background while the
    // caller goes on (a loading screen draws meanwhile). Only the script's
    // and the file layer's own reports come now, before their time.
    void BeginAudioList(const std::string& file, const std::string& table);
    // Names a list to load when its sounds are first needed rather than
    // now: at the first lookup, new sound or other list, or LoadDeferred.
    // Volumes set meanwhile reach its sounds as they are made, so they play
    // as if the list had loaded here.
    void DeferAudioList(const std::string& file, const std::string& table);
    // Begins the deferred list (as BeginAudioList), so that it is checked
    // in the background until it loads; false when there is none to begin.
    bool BeginDeferred();
    // Loads the deferred list now, if there is one.
    void LoadDeferred();
    // Creates and registers the sound of every entry of a sound-list table.
    void ReadScript(const LuaObject& table);
    // Registers a sound under its name; the manager owns it from now on.
    void Add(const std::string& name, Sound* sound);
    // The sound of that name, or null (logged "File not found: %s", or
    // reported when asked).
    Sound* GetByName(const std::string& name, bool reportIfMissing);

    float GetVolume(SoundType type) const;
    // Makes `volume` the master volume of every sound of that type.
    void SetVolume(float volume, SoundType type);

    static SoundManager* GetSingleton();
    static std::recursive_mutex& GetLock() { return mLock; }

    // For tests; the counts are of the sounds registered so far.
    platform::AudioDevice* GetDevice() const { return mDevice.get(); }
    bool IsStreaming() const { return mThread.joinable(); }
    size_t GetSoundCount() const { return mSounds.size(); }
    size_t GetStreamCount() const;

    // The streaming thread's period.
    static constexpr int kStreamPeriodMs = 50;

private:
    void StreamThread();
    // Makes and registers the sound of every entry, in list order.
    void MakeSounds(SoundList& list);

    std::unique_ptr<platform::AudioDevice> mDevice;
    std::map<std::string, Sound*> mSounds;
    std::vector<Sound*> mStreams;
    // A list begun and not yet loaded: its script, table and entries (none
    // when the script had no such table).
    struct BegunList;
    std::unique_ptr<BegunList> mBegun;
    // A list named to load later, and which volumes were set since.
    struct DeferredList {
        std::string file;
        std::string table;
        bool soundVolumeSet = false;
        bool musicVolumeSet = false;
    };
    std::unique_ptr<DeferredList> mDeferred;
    float mSoundVolume = 1.0f;
    float mMusicVolume = 1.0f;
    std::thread mThread;
    static inline std::recursive_mutex mLock;
    std::atomic<bool> mStopThread{false};
    // Wakes the thread from its sleep at shut-down.
    std::mutex mWakeMutex;
    std::condition_variable mWake;
};
