/*
 * Creates the device's buffers and enforces the rules they must meet: the primary buffer carries
 * no data, and secondary buffers must be 16-bit PCM whose size fits the limits and is a whole
 * number of frames. Every creation path reports its reason through Refuse or Accept. A buffer's
 * data and controls are fully set before Register makes the buffer visible to the mixer.
 * Duplicates share the original's data and copy its controls under the mixer's mutex.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/sdl/SdlAudioSystem.h"

#include <new>

namespace platform {

namespace {

// Only 16-bit frames of one or two channels pass, so blockAlign must be 2 or 4. For example,
// stereo gives a blockAlign of 2 × 2 = 4. avgBytesPerSec and extraSize are not checked.
bool IsPlayableFormat(const AudioFormat& format)
{
    return format.formatTag == kFormatPcm && (format.channels == 1 || format.channels == 2) &&
           format.bitsPerSample == 16 && format.blockAlign == format.channels * 2 &&
           format.samplesPerSec >= kFrequencyMin && format.samplesPerSec <= kFrequencyMax;
}

// Not owned; GetAudioSystem falls back to SDL while this is null.
AudioSystem* gInstalled = nullptr;

// Writes the reason only when the caller asked for one, and always yields null.
std::unique_ptr<AudioBuffer> Refuse(AudioResult* result, AudioResult why)
{
    if (result)
        *result = why;
    return nullptr;
}

std::unique_ptr<AudioBuffer> Accept(AudioResult* result, std::unique_ptr<AudioBuffer> buffer)
{
    if (result)
        *result = kAudioOk;
    return buffer;
}

} // namespace

AudioDevice::AudioDevice() : mMixer(std::make_shared<AudioMixer>()) {}

AudioDevice::~AudioDevice() = default;

bool AudioDevice::SetCooperativeLevel(WindowSystem* window, int level)
{
    (void)window; // the output is shared with other programs; no window owns it
    // Only the priority level is accepted, because that is the level allowed to set the output
    // format.
    return !mFaults.cooperativeLevel && level == kCooperativePriority;
}

std::unique_ptr<AudioBuffer> AudioDevice::CreateSoundBuffer(const AudioBufferDesc& desc, AudioResult* result)
{
    if (!(desc.flags & kBufferPrimary))
        return CreateSecondary(desc, nullptr, result);
    if (mFaults.primaryBuffer)
        return Refuse(result, kAudioFailed);
    // The primary buffer only stands for the output, so a size or a format makes the request
    // invalid.
    if (desc.bytes != 0 || desc.format)
        return Refuse(result, kAudioInvalidParam);
    std::unique_ptr<AudioBuffer> primary(new (std::nothrow) AudioBuffer(mMixer, true));
    if (!primary)
        return Refuse(result, kAudioOutOfMemory);
    primary->mFlags = desc.flags;
    // The fault is copied once, when the buffer is created; changing Faults afterwards does not
    // reach a primary buffer that already exists.
    primary->mFailSetFormat = mFaults.setFormat;
    return Accept(result, std::move(primary));
}

std::unique_ptr<AudioBuffer> AudioDevice::CreateSoundBuffer(const AudioBufferDesc& desc, std::vector<uint8_t>& pcm,
                                                            AudioResult* result)
{
    if ((desc.flags & kBufferPrimary) || desc.bytes != pcm.size())
        return Refuse(result, kAudioInvalidParam);
    return CreateSecondary(desc, &pcm, result);
}

std::unique_ptr<AudioBuffer> AudioDevice::CreateSecondary(const AudioBufferDesc& desc, std::vector<uint8_t>* pcm,
                                                          AudioResult* result)
{
    if (mFaults.secondaryBuffer)
        return Refuse(result, kAudioFailed);
    if (!desc.format || !IsPlayableFormat(*desc.format))
        return Refuse(result, kAudioBadFormat);
    const AudioFormat& format = *desc.format;
    // Example: a stereo buffer of 4410 bytes leaves 4410 % 4 = 2 and is refused; 4408 bytes passes
    // and holds 1102 frames.
    if (desc.bytes < kBufferMinBytes || desc.bytes > kBufferMaxBytes || desc.bytes % format.blockAlign != 0)
        return Refuse(result, kAudioInvalidParam);

    std::unique_ptr<AudioBuffer> buffer(new (std::nothrow) AudioBuffer(mMixer, false));
    if (!buffer)
        return Refuse(result, kAudioOutOfMemory);
    try {
        // The shared block is made before the vector moves into it, so a
        // failure leaves pcm whole.
        buffer->mData = pcm ? std::make_shared<std::vector<uint8_t>>(std::move(*pcm))
                            : std::make_shared<std::vector<uint8_t>>(desc.bytes);
    } catch (const std::bad_alloc&) {
        return Refuse(result, kAudioOutOfMemory);
    }
    // Every field is filled before Register, so Render never sees a half-built buffer.
    buffer->mFlags = desc.flags;
    buffer->mFormat = format;
    buffer->mBytes = desc.bytes;
    buffer->mFrames = desc.bytes / format.blockAlign;
    buffer->mFrequency = format.samplesPerSec;
    buffer->ApplyStep();
    buffer->ApplyGains();
    // If the list cannot grow, the data is moved back into pcm, so the caller gets its samples
    // back as the header promises.
    if (!mMixer->Register(buffer.get())) {
        if (pcm)
            *pcm = std::move(*buffer->mData);
        return Refuse(result, kAudioOutOfMemory);
    }
    return Accept(result, std::move(buffer));
}

std::unique_ptr<AudioBuffer> AudioDevice::DuplicateSoundBuffer(const AudioBuffer& original)
{
    // Refuses the primary buffer, buffers that belong to another device's mixer, and any request
    // once the fault budget reaches 0. A budget of -1 is never decremented, so it never reaches 0.
    if (original.mPrimary || original.mMixer != mMixer || mFaults.duplicatesLeft == 0)
        return nullptr;
    if (mFaults.duplicatesLeft > 0)
        --mFaults.duplicatesLeft;
    std::unique_ptr<AudioBuffer> buffer(new (std::nothrow) AudioBuffer(mMixer, false));
    if (!buffer)
        return nullptr;
    buffer->mFlags = original.mFlags;
    buffer->mFormat = original.mFormat;
    buffer->mBytes = original.mBytes;
    buffer->mFrames = original.mFrames;
    // Only the pointer is copied, so both buffers read the same samples.
    buffer->mData = original.mData;
    {
        // The original's controls are guarded by the mixer's mutex. Position and play state are
        // not copied, so the duplicate starts stopped at 0.
        std::lock_guard<std::mutex> lock(mMixer->Mutex());
        buffer->mVolume = original.mVolume;
        buffer->mPan = original.mPan;
        buffer->mFrequency = original.mFrequency;
    }
    buffer->ApplyStep();
    buffer->ApplyGains();
    if (!mMixer->Register(buffer.get()))
        return nullptr;
    return buffer;
}

AudioSystem& GetAudioSystem()
{
    if (gInstalled)
        return *gInstalled;
    // The SDL system is constructed only the first time it is needed with nothing installed.
    static SdlAudioSystem sdl;
    return sdl;
}

void SetAudioSystem(AudioSystem* system) { gInstalled = system; }

} // namespace platform
