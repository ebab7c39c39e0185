#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

class AudioBuffer;

// Sums every playing buffer into 44100 Hz 16-bit stereo. The output (the
// audio device's callback, or a test) calls Render; buffers register
// themselves while they exist. One mutex guards the buffers' play state and
// data; it is taken after any lock of the callers and the output never
// calls back into their code.
class AudioMixer {
public:
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Writes `frames` stereo frames (2 × frames samples).
    void Render(int16_t* out, int frames);

    // Every buffer stops and reports itself lost, as when another program
    // takes the device.
    void LoseBuffers();

    std::mutex& Mutex() { return mMutex; }

private:
    friend class AudioBuffer;
    friend class AudioDevice;
    // False when the list cannot grow to take the buffer.
    bool Register(AudioBuffer* buffer);
    void Unregister(AudioBuffer* buffer);

    std::mutex mMutex;
    std::vector<AudioBuffer*> mBuffers;
};

} // namespace platform
