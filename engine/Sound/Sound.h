#pragma once
#include "engine/Sound/SoundType.h"
#include "platform/audio/AudioTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class AudioBuffer;
class AudioDevice;
} // namespace platform
class SoundStream;
struct DecodedSound;

// A linear volume 0..1 in hundredths of a decibel: 0 gives -10000 (silence),
// 1 gives 0, 0.5 gives -512. Callers clamp.
int32_t LinearToAttenuation(float volume);

// One named sound of a sound list: buffers filled from its decoder, each with
// its own volume, under a master volume (the game's volume of the sound's
// type) and a fade. A sound decoded whole keeps one static buffer and plays
// several times at once through duplicates; a streamed sound (music,
// ambience) plays from a ring that the streaming thread refills. A sound
// made from a deferred DecodedSound (every sound of a sound list) keeps its
// file's bytes, or its open file, until it is first played: its buffers are
// made then, with the volumes, pans and frequency set meanwhile. A sound
// whose file or first buffer failed is logged and silent: every operation
// does nothing and reports -1, false or -1.0. Every public operation holds
// the sound lock.
class Sound {
public:
    static constexpr uint32_t kRingBytes = 131072;
    // Fade speeds: none, fading in, fading out.
    static constexpr float kNoFade = 200.0f;
    static constexpr float kFadeIn = 5.0f;
    static constexpr float kFadeOut = -5.0f;

    // Loads and decodes the file at once; a null device leaves the sound silent.
    Sound(platform::AudioDevice* device, const std::string& file, SoundType type, uint16_t cache);
    // The same from a file read and decoded already (see SoundManager::ReadScript).
    Sound(platform::AudioDevice* device, DecodedSound&& decoded, SoundType type, uint16_t cache);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Decodes a deferred sound and makes its buffers, as its first play
    // does; false when it turns out silent (logged then).
    bool Prepare();
    // Plays on the first free buffer at full fade; the buffer's index, or -1.
    int Play(bool loop);
    // The same from fade 0, faded in by the streaming thread.
    int PlayFadeIn(bool loop);
    void Stop(uint16_t index);
    void StopAll();
    // Faded out by the streaming thread, which then stops the sound.
    void FadeOut();

    void SetVolume(uint16_t index, float volume, float master, float fade);
    void SetVolumeAll(float volume, float master, float fade);
    float GetVolume(uint16_t index);
    void SetMasterVolume(float volume);
    // Playback rate as a factor of 44100 Hz, whatever the file's own rate.
    void SetFrequency(float factor);
    // -1 left only, 0 centre, 1 right only.
    void SetPan(uint16_t index, float pan);
    void SetPanAll(float pan);
    bool IsPlaying(uint16_t index);
    SoundType GetType() const { return mType; }

    // The streaming thread's pass over a streamed sound: fade, refill up to
    // the play cursor, and the end of a stream that does not loop.
    void Update();

    // For tests and the manager. A deferred sound counts the buffers it
    // will make; it is not silent until its decoding fails. The buffers'
    // own values make a deferred sound ready first.
    uint16_t GetBufferCount() const { return mDevice ? mCount : 0; }
    bool IsSilent() const { return mDevice == nullptr; }
    bool IsDeferred() const { return mPending != nullptr; }
    float GetFade() const;
    float GetFadeSpeed() const;
    float GetMasterVolume() const;
    int32_t GetBufferVolume(uint16_t index);
    int32_t GetBufferPan(uint16_t index);
    uint32_t GetBufferFrequency(uint16_t index);
    // Plays started, and plays dropped because every buffer was still playing:
    // a sound asked for more often than its buffers allow is not heard.
    unsigned GetPlaysStarted() const { return mPlaysStarted; }
    unsigned GetPlaysDropped() const { return mPlaysDropped; }

private:
    struct Buffer {
        std::unique_ptr<platform::AudioBuffer> buffer;
        float volume = 1.0f;
        // The pan as the buffer takes it, kept for a buffer still to be made.
        int32_t pan = 0;
    };

    void Init(DecodedSound&& decoded, SoundType type, uint16_t cache);
    void Load(DecodedSound&& decoded);
    // Logs why, with the file's name; the sound is silent from now on.
    void Refuse(const char* why);
    // Only called while the sound has its decoder.
    void FillBuffer(platform::AudioBuffer& buffer, uint32_t offset, uint32_t count);
    int FindFreeBuffer();
    void RestoreBuffer(platform::AudioBuffer& buffer);
    int StartPlay(bool loop, float fade, float fadeSpeed);
    void ApplyVolumes();
    // The decoder's length in bytes (streamed sounds).
    int TotalBytes() const;
    // A control's value of one buffer; the fallback for a silent sound or a
    // buffer that does not exist.
    template <typename T>
    T ReadBuffer(uint16_t index, T fallback, bool (platform::AudioBuffer::*get)(T*) const);

    std::unique_ptr<Buffer[]> mBuffers;
    // A deferred sound's file, until its first play.
    std::unique_ptr<DecodedSound> mPending;
    // The playback rate set so far in Hz; 0 for the file's own.
    uint32_t mFrequency = 0;
    platform::AudioBufferDesc mDesc;
    platform::AudioDevice* mDevice = nullptr;
    std::unique_ptr<SoundStream> mStream;
    std::string mFile;
    uint64_t mWritten = 0;
    uint16_t mCount = 0;
    SoundType mType = SoundType::Sound;
    bool mLoop = false;
    bool mPlaying = false;
    bool mStreamPlaying = false;
    bool mStreaming = false;
    float mMasterVolume = 1.0f;
    float mFade = 1.0f;
    float mFadeSpeed = kNoFade;
    // The decoder's format, which the buffer description points to.
    platform::AudioFormat mFormat;
    unsigned mPlaysStarted = 0;
    unsigned mPlaysDropped = 0;
};
