/*
 * Sums every registered playing buffer into 16-bit stereo, one block of at most kBlockFrames
 * frames at a time, all under the one mutex. Registration and LoseBuffers take the same mutex, so
 * the list and the play flags never change during a render.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace platform {

namespace {
// Frames summed per block; the block lives on the stack.
constexpr int kBlockFrames = 256;
} // namespace

AudioMixer::AudioMixer() { mBuffers.reserve(64); }

void AudioMixer::Render(int16_t* out, int frames)
{
    std::lock_guard<std::mutex> lock(mMutex);
    float block[kBlockFrames * 2];
    while (frames > 0) {
        int n = std::min(frames, kBlockFrames);
        // Each block starts from silence because MixInto adds onto what is already there.
        std::fill(block, block + 2 * n, 0.0f);
        for (AudioBuffer* buffer : mBuffers)
            if (buffer->mPlaying)
                buffer->MixInto(block, n);
        for (int i = 0; i < 2 * n; ++i) {
            // Clamping first keeps the result within int16. For example, a sum of 40000.0 becomes
            // 32767.
            float v = std::clamp(block[i], -32768.0f, 32767.0f);
            out[i] = static_cast<int16_t>(std::lrint(v));
        }
        out += 2 * n;
        frames -= n;
    }
}

void AudioMixer::LoseBuffers()
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (AudioBuffer* buffer : mBuffers) {
        buffer->mLost = true;
        buffer->mPlaying = false;
    }
}

bool AudioMixer::Register(AudioBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(mMutex);
    try {
        mBuffers.push_back(buffer);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void AudioMixer::Unregister(AudioBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Owners release their newest buffers first: search from the back.
    auto found = std::find(mBuffers.rbegin(), mBuffers.rend(), buffer);
    if (found != mBuffers.rend())
        mBuffers.erase(std::next(found).base());
}

} // namespace platform
