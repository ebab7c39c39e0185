#include "platform/audio/sdl/SdlAudioSystem.h"

#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <cstdio>
#include <new>

namespace platform {

namespace {

// Frames per callback: about 23 ms, well inside the engine's refill period.
constexpr Uint16 kCallbackFrames = 1024;

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output; IsOpen tells whether it worked.
    SdlAudioDevice()
    {
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_S16SYS;
        want.channels = kOutputChannels;
        want.samples = kCallbackFrames;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = mMixer.get();
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts our format to the hardware's.
        mId = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (mId == 0) {
            std::fprintf(stderr, "Orvanthe: no sound output: %s\n", SDL_GetError());
            return;
        }
        SDL_PauseAudioDevice(mId, 0);
    }

    ~SdlAudioDevice() override
    {
        // Waits for a running callback; the mixer outlives it.
        if (mId != 0)
            SDL_CloseAudioDevice(mId);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool IsOpen() const { return mId != 0; }

private:
    static void SDLCALL Callback(void* user, Uint8* stream, int bytes)
    {
        static_cast<AudioMixer*>(user)->Render(reinterpret_cast<int16_t*>(stream),
                                               bytes / int(kOutputChannels * sizeof(int16_t)));
    }

    SDL_AudioDeviceID mId = 0;
};

} // namespace

std::unique_ptr<AudioDevice> SdlAudioSystem::CreateDevice()
{
    // Only the audio subsystem: the window system owns video.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "Orvanthe: no sound: %s\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device;
    try {
        device = std::make_unique<SdlAudioDevice>();
    } catch (const std::bad_alloc&) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (!device->IsOpen())
        return nullptr; // its destructor balances the subsystem
    return device;
}

} // namespace platform
