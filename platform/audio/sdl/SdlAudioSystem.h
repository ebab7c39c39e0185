#pragma once
#include "platform/audio/AudioDevice.h"

namespace platform {

// The audio device on SDL2's audio subsystem: the mixer feeds the default
// output at 44100 Hz, 16-bit stereo; SDL converts to what the hardware takes.
class SdlAudioSystem : public AudioSystem {
public:
    std::unique_ptr<AudioDevice> CreateDevice() override;
};

} // namespace platform
