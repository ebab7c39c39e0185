/*
 * Stands in for the audio hardware in tests. It hands out devices built with the configured faults
 * and watches the newest device's mixer through a weak pointer. It can pull that mixer's output on
 * demand or make it lose its buffers.
 */
#include "platform/MemoryAudioSystem.h"

#include "platform/AudioMixer.h"

#include <algorithm>

namespace platform {

namespace {

class MemoryAudioDevice : public AudioDevice {
public:
    explicit MemoryAudioDevice(const AudioFaults& faults) { mFaults = faults; }
    std::weak_ptr<AudioMixer> GetMixer() const { return mMixer; }
};

} // namespace

std::unique_ptr<AudioDevice> MemoryAudioSystem::CreateDevice()
{
    if (mFailCreate)
        return nullptr;
    auto device = std::make_unique<MemoryAudioDevice>(mFaults);
    // Only the latest device's mixer is kept, so Render and LoseBuffers no longer reach the mixer
    // of an earlier device.
    mMixer = device->GetMixer();
    ++mDevicesCreated;
    return device;
}

void MemoryAudioSystem::Render(int16_t* out, int frames)
{
    // Once that mixer is gone the lock fails and the output is silence, two interleaved samples
    // per frame: 256 frames clear 512 values.
    if (std::shared_ptr<AudioMixer> mixer = mMixer.lock())
        mixer->Render(out, frames);
    else
        std::fill(out, out + 2 * frames, int16_t(0));
}

std::vector<int16_t> MemoryAudioSystem::Render(int frames)
{
    std::vector<int16_t> out(2 * size_t(frames));
    Render(out.data(), frames);
    return out;
}

void MemoryAudioSystem::LoseBuffers()
{
    if (std::shared_ptr<AudioMixer> mixer = mMixer.lock())
        mixer->LoseBuffers();
}

} // namespace platform
