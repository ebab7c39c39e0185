#pragma once
#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class AudioMixer;

// The audio device for tests: the same mixer, rendered into memory only
// when the test asks, so playback advances exactly as far as the test says.
class FakeAudioSystem : public AudioSystem {
public:
    std::unique_ptr<AudioDevice> CreateDevice() override;

    // Renders `frames` stereo frames of the latest device; silence when it is gone.
    void Render(int16_t* out, int frames);
    std::vector<int16_t> Render(int frames);
    // Every buffer of the latest device stops and is lost.
    void LoseBuffers();

    // The device cannot be created.
    bool mFailCreate = false;
    // Given to every device created from now on.
    AudioFaults mFaults;
    int mDevicesCreated = 0;

private:
    std::weak_ptr<AudioMixer> mMixer;
};

} // namespace platform
