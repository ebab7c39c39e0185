#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/sdl/SdlAudioSystem.h"

#include <new>

namespace platform {

namespace {

bool IsPlayableFormat(const AudioFormat& format)
{
    return format.formatTag == kFormatPcm && (format.channels == 1 || format.channels == 2) &&
           format.bitsPerSample == 16 && format.blockAlign == format.channels * 2 &&
           format.samplesPerSec >= kFrequencyMin && format.samplesPerSec <= kFrequencyMax;
}

AudioSystem* gInstalled = nullptr;

} // namespace

AudioDevice::AudioDevice() : mMixer(std::make_shared<AudioMixer>()) {}

AudioDevice::~AudioDevice() = default;

bool AudioDevice::SetCooperativeLevel(WindowSystem* window, int level)
{
    (void)window; // the output is shared with other programs; no window owns it
    return !mFaults.cooperativeLevel && level == kCooperativePriority;
}

std::unique_ptr<AudioBuffer> AudioDevice::CreateSoundBuffer(const AudioBufferDesc& desc)
{
    if (desc.flags & kBufferPrimary) {
        if (mFaults.primaryBuffer || desc.bytes != 0 || desc.format)
            return nullptr;
        std::unique_ptr<AudioBuffer> primary(new AudioBuffer(mMixer, true));
        primary->mFlags = desc.flags;
        primary->mFailSetFormat = mFaults.setFormat;
        return primary;
    }
    if (mFaults.secondaryBuffer || !desc.format || !IsPlayableFormat(*desc.format))
        return nullptr;
    const AudioFormat& format = *desc.format;
    if (desc.bytes < kBufferMinBytes || desc.bytes > kBufferMaxBytes || desc.bytes % format.blockAlign != 0)
        return nullptr;

    std::unique_ptr<AudioBuffer> buffer(new AudioBuffer(mMixer, false));
    try {
        buffer->mData = std::make_shared<std::vector<uint8_t>>(desc.bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    buffer->mFlags = desc.flags;
    buffer->mFormat = format;
    buffer->mBytes = desc.bytes;
    buffer->mFrames = desc.bytes / format.blockAlign;
    buffer->mFrequency = format.samplesPerSec;
    buffer->ApplyStep();
    buffer->ApplyGains();
    mMixer->Register(buffer.get());
    return buffer;
}

std::unique_ptr<AudioBuffer> AudioDevice::DuplicateSoundBuffer(const AudioBuffer& original)
{
    if (original.mPrimary || original.mMixer != mMixer || mFaults.duplicatesLeft == 0)
        return nullptr;
    if (mFaults.duplicatesLeft > 0)
        --mFaults.duplicatesLeft;
    std::unique_ptr<AudioBuffer> buffer(new AudioBuffer(mMixer, false));
    buffer->mFlags = original.mFlags;
    buffer->mFormat = original.mFormat;
    buffer->mBytes = original.mBytes;
    buffer->mFrames = original.mFrames;
    buffer->mData = original.mData;
    {
        std::lock_guard<std::mutex> lock(mMixer->Mutex());
        buffer->mVolume = original.mVolume;
        buffer->mPan = original.mPan;
        buffer->mFrequency = original.mFrequency;
    }
    buffer->ApplyStep();
    buffer->ApplyGains();
    mMixer->Register(buffer.get());
    return buffer;
}

AudioSystem& GetAudioSystem()
{
    if (gInstalled)
        return *gInstalled;
    static SdlAudioSystem sdl;
    return sdl;
}

void SetAudioSystem(AudioSystem* system) { gInstalled = system; }

} // namespace platform
