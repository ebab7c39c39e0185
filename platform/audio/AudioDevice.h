#pragma once
#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class AudioMixer;
class WindowSystem;

// Set-up steps a test makes fail, so that the callers' failure paths run.
struct AudioFaults {
    bool cooperativeLevel = false;
    bool primaryBuffer = false;
    bool setFormat = false;
    bool secondaryBuffer = false;
    // Duplicates that still succeed before every further one fails; -1: all succeed.
    int duplicatesLeft = -1;
};

// The sound output: creates the buffers that its mixer plays.
class AudioDevice {
public:
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool SetCooperativeLevel(WindowSystem* window, int level);
    // The primary buffer (kBufferPrimary, no size, no format) stands for the
    // output and only takes a format; any other is a 16-bit PCM buffer of
    // one or two channels, silent at first. Null on failure, with the reason
    // in result when it is given; memory that cannot be had is a refusal
    // like any other.
    std::unique_ptr<AudioBuffer> CreateSoundBuffer(const AudioBufferDesc& desc, AudioResult* result = nullptr);
    // A buffer that takes over pcm as its data, without a copy: desc.bytes
    // is its size. On failure pcm is left as it was.
    std::unique_ptr<AudioBuffer> CreateSoundBuffer(const AudioBufferDesc& desc, std::vector<uint8_t>& pcm,
                                                   AudioResult* result = nullptr);
    // A buffer on the same data, with the original's volume, pan and
    // frequency, stopped at position 0. Null on failure.
    std::unique_ptr<AudioBuffer> DuplicateSoundBuffer(const AudioBuffer& original);

    AudioFaults& Faults() { return mFaults; }
    AudioMixer& Mixer() { return *mMixer; }

protected:
    AudioDevice();

    std::shared_ptr<AudioMixer> mMixer;
    AudioFaults mFaults;

private:
    // A secondary buffer whose data is pcm when it is given, new silence
    // otherwise.
    std::unique_ptr<AudioBuffer> CreateSecondary(const AudioBufferDesc& desc, std::vector<uint8_t>* pcm,
                                                 AudioResult* result);
};

// Opens the audio device: the system's own, or the one a test installed.
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    // The default output device, or null when there is none.
    virtual std::unique_ptr<AudioDevice> CreateDevice() = 0;
};

// The audio system in use; the SDL one unless a test installed another.
AudioSystem& GetAudioSystem();
// Installs an audio system (not owned); null restores the SDL one.
void SetAudioSystem(AudioSystem* system);

} // namespace platform
