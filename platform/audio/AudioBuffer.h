#pragma once
#include "platform/audio/AudioTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class AudioMixer;

// One sound buffer of the audio device: PCM data with a play position,
// played once or looping at its own volume, pan and frequency. Duplicates
// share the data and keep their own position and controls. Every call
// returns true on success. Deleting the buffer releases it.
class AudioBuffer {
public:
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // Hands out `bytes` bytes from `offset` for writing: two pieces when the
    // range runs past the end of the buffer (the second from offset 0;
    // null and 0 otherwise). What is written reaches the buffer at Unlock,
    // so the mixer never reads a half-written block. False, with nothing
    // handed out, when the memory for that block is refused.
    bool Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
              uint32_t* secondBytes);
    // Takes over the written bytes of the pieces that Lock handed out.
    bool Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes);

    // Starts playing from the current position; kPlayLooping wraps at the end,
    // otherwise the buffer stops by itself at its end and goes back to 0.
    bool Play(uint32_t flags);
    // Stops; the position stays where it is.
    bool Stop();
    bool SetCurrentPosition(uint32_t offset);
    // The play cursor (the next byte the mixer reads; everything before it
    // was consumed) and the write cursor (where writing is safe from).
    bool GetCurrentPosition(uint32_t* play, uint32_t* write) const;
    uint32_t GetStatus() const;
    // Makes a lost buffer usable again; its data is gone (silence).
    bool Restore();

    // Hundredths of a decibel, kVolumeMin (silence) .. kVolumeMax.
    bool SetVolume(int32_t volume);
    bool GetVolume(int32_t* volume) const;
    // kPanLeft .. kPanRight: a positive pan lowers the left side by that many
    // hundredths of a decibel, a negative one the right side.
    bool SetPan(int32_t pan);
    bool GetPan(int32_t* pan) const;
    // Samples per second, kFrequencyMin .. kFrequencyMax; kFrequencyOriginal
    // returns to the rate of the buffer's format.
    bool SetFrequency(uint32_t frequency);
    bool GetFrequency(uint32_t* frequency) const;

    // The primary buffer only: the output format.
    bool SetFormat(const AudioFormat& format);

    uint32_t GetBytes() const { return mBytes; }
    const AudioFormat& GetFormat() const { return mFormat; }
    bool IsPrimary() const { return mPrimary; }

private:
    friend class AudioDevice;
    friend class AudioMixer;

    AudioBuffer(std::shared_ptr<AudioMixer> mixer, bool primary);

    // Adds `frames` frames of this buffer to a stereo float block and moves
    // on; called by the mixer with its mutex held.
    void MixInto(float* out, int frames);
    void ApplyGains();
    void ApplyStep();

    std::shared_ptr<AudioMixer> mMixer;
    bool mPrimary;
    bool mFailSetFormat = false; // a test's switch, primary buffer only
    uint32_t mFlags = 0;
    AudioFormat mFormat;
    uint32_t mBytes = 0;
    uint32_t mFrames = 0;
    std::shared_ptr<std::vector<uint8_t>> mData;

    // Guarded by the mixer's mutex.
    uint64_t mPosition = 0; // frames, 32.32 fixed point
    uint64_t mStep = 0;     // per output frame, 32.32 fixed point
    bool mPlaying = false;
    bool mLooping = false;
    bool mLost = false;
    int32_t mVolume = 0;
    int32_t mPan = 0;
    uint32_t mFrequency = 0;
    float mGainLeft = 1.0f;
    float mGainRight = 1.0f;

    // The block handed out by Lock (owner's thread only).
    std::vector<uint8_t> mStaging;
    uint32_t mLockOffset = 0;
    uint32_t mLockBytes = 0;
    bool mLocked = false;
};

} // namespace platform
