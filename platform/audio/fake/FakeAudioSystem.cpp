/*
 * Gives tests a device that runs the shared mixer but never plays on its own. It keeps only a weak
 * reference to the latest device's mixer, so rendering and losing buffers act on that device while
 * it lives, and render silence once it is destroyed.
 */
#include "platform/audio/fake/FakeAudioSystem.h"

#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <new>

namespace platform {

namespace {

class MemoryAudioDevice : public AudioDevice {
public:
    // Each device gets its own copy of the faults, so later changes to mFaults affect only devices
    // created afterwards.
    explicit MemoryAudioDevice(const AudioFaults& faults) { mFaults = faults; }
    std::weak_ptr<AudioMixer> GetMixer() const { return mMixer; }
};

} // namespace

std::unique_ptr<AudioDevice> FakeAudioSystem::CreateDevice()
{
    if (mFailCreate)
        return nullptr;
    std::unique_ptr<MemoryAudioDevice> device;
    try {
        device = std::make_unique<MemoryAudioDevice>(mFaults);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // A newer device replaces the older one as the target of Render and LoseBuffers.
    mMixer = device->GetMixer();
    ++mDevicesCreated;
    return device;
}

void FakeAudioSystem::Render(int16_t* out, int frames)
{
    // The lock holds the mixer alive for the whole render, even if the device is destroyed
    // meanwhile.
    if (std::shared_ptr<AudioMixer> mixer = mMixer.lock())
        mixer->Render(out, frames);
    else
        std::fill(out, out + 2 * frames, int16_t(0));
}

std::vector<int16_t> FakeAudioSystem::Render(int frames)
{
    std::vector<int16_t> out(2 * size_t(frames));
    Render(out.data(), frames);
    return out;
}

void FakeAudioSystem::LoseBuffers()
{
    if (std::shared_ptr<AudioMixer> mixer = mMixer.lock())
        mixer->LoseBuffers();
}

} // namespace platform
