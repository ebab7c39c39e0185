/*
 * Keeps a sound buffer for the mixer. Callers write PCM through Lock and Unlock, which stage the
 * bytes privately and copy them into the shared data under the mixer's mutex. MixInto advances a
 * 32.32 fixed-point frame position by a step derived from the frequency, interpolates between
 * frames, and adds volume- and pan-weighted samples into the output. The primary buffer refuses
 * the playback calls and only takes a format. A lost buffer refuses Lock and Play until Restore
 * clears its data.
 */
#include "platform/audio/AudioBuffer.h"

#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

namespace platform {

// SampleAt copies raw bytes straight into int16_t, which reads the stored PCM correctly only on a
// little-endian host.
static_assert(std::endian::native == std::endian::little, "buffers hold little-endian PCM");

namespace {

// Hundredths of a decibel as a linear factor; the lowest value is silence.
float CentibelsToGain(int32_t centibels)
{
    if (centibels <= kVolumeMin)
        return 0.0f;
    // For example, -600 becomes 10^-0.3, about 0.5, and 0 becomes 1.
    return static_cast<float>(std::pow(10.0, centibels / 2000.0));
}

int16_t SampleAt(const uint8_t* data, size_t index)
{
    int16_t sample;
    // The index counts 16-bit samples, so stereo frame f sits at samples 2f and 2f+1.
    std::memcpy(&sample, data + 2 * index, sizeof sample);
    return sample;
}

// How far ahead of the play cursor the mixer may already have read.
constexpr uint32_t kWriteLeadFrames = kOutputRate / 100;

} // namespace

AudioBuffer::AudioBuffer(std::shared_ptr<AudioMixer> mixer, bool primary) : mMixer(std::move(mixer)), mPrimary(primary)
{
}

AudioBuffer::~AudioBuffer()
{
    // The mixer is held shared, so it is still alive when a secondary buffer unregisters itself.
    if (!mPrimary)
        mMixer->Unregister(this);
}

bool AudioBuffer::Lock(uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
                       uint32_t* secondBytes)
{
    // The outputs are cleared before any other check, so every failed lock leaves null pointers
    // and zero sizes.
    if (!first || !firstBytes)
        return false;
    *first = nullptr;
    *firstBytes = 0;
    if (second)
        *second = nullptr;
    if (secondBytes)
        *secondBytes = 0;
    // Only one lock may be open, the offset must lie inside the buffer, and the size must be
    // between 1 and the buffer size.
    if (mPrimary || mLocked || offset >= mBytes || bytes == 0 || bytes > mBytes)
        return false;
    {
        std::lock_guard<std::mutex> lock(mMixer->Mutex());
        if (mLost)
            return false;
    }
    // The region may wrap. With a buffer of 1000 bytes, offset 900 and 300 bytes, head is 100 and
    // the other 200 bytes land at the buffer start.
    uint32_t head = std::min(bytes, mBytes - offset);
    if (head < bytes && (!second || !secondBytes))
        return false;
    // The caller writes into this staging copy, never into the shared data, so the mixer reads
    // nothing until Unlock copies it under the mutex. The staging only grows here.
    if (mStaging.size() < bytes) {
        try {
            mStaging.resize(bytes);
        } catch (const std::bad_alloc&) {
            return false; // nothing handed out: the caller writes nothing
        }
    }
    *first = mStaging.data();
    *firstBytes = head;
    // The wrapped part follows the head in the same staging block, which Unlock relies on.
    if (head < bytes) {
        *second = mStaging.data() + head;
        *secondBytes = bytes - head;
    }
    mLockOffset = offset;
    mLockBytes = bytes;
    mLocked = true;
    return true;
}

bool AudioBuffer::Unlock(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes)
{
    if (!mLocked || first != mStaging.data())
        return false;
    // The split is recomputed from the saved lock rather than taken from the caller.
    uint32_t head = std::min(mLockBytes, mBytes - mLockOffset);
    uint32_t tail = mLockBytes - head;
    // The lock ends even when the checks below fail, and in that case nothing is copied.
    mLocked = false;
    if (firstBytes > head || secondBytes > tail || (secondBytes && second != mStaging.data() + head))
        return false;
    {
        std::lock_guard<std::mutex> lock(mMixer->Mutex());
        // Only the bytes the caller reports as written are copied, and the wrapped part goes to
        // the start of the data.
        std::memcpy(mData->data() + mLockOffset, mStaging.data(), firstBytes);
        if (secondBytes)
            std::memcpy(mData->data(), mStaging.data() + head, secondBytes);
    }
    // A static buffer is written once; its copy would only double the memory.
    if (mFlags & kBufferStatic)
        std::vector<uint8_t>().swap(mStaging);
    return true;
}

bool AudioBuffer::Play(uint32_t flags)
{
    if (mPrimary)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    if (mLost)
        return false;
    mPlaying = true;
    // Each Play sets looping afresh from its flags.
    mLooping = (flags & kPlayLooping) != 0;
    return true;
}

bool AudioBuffer::Stop()
{
    if (mPrimary)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    mPlaying = false;
    return true;
}

bool AudioBuffer::SetCurrentPosition(uint32_t offset)
{
    if (mPrimary || offset >= mBytes)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    // The offset rounds down to a whole frame with no fraction. With blockAlign 4, offset 10
    // becomes frame 2.
    mPosition = static_cast<uint64_t>(offset / mFormat.blockAlign) << 32;
    return true;
}

bool AudioBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const
{
    if (mPrimary)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    uint32_t frame = static_cast<uint32_t>(mPosition >> 32);
    // While playing, the write cursor leads the play cursor and wraps past the last frame. When
    // stopped, both cursors are equal.
    uint32_t writeFrame = mPlaying ? (frame + kWriteLeadFrames) % mFrames : frame;
    if (play)
        *play = frame * mFormat.blockAlign;
    if (write)
        *write = writeFrame * mFormat.blockAlign;
    return true;
}

uint32_t AudioBuffer::GetStatus() const
{
    if (mPrimary)
        return kStatusPlaying | kStatusLooping; // the output always runs
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    uint32_t status = 0;
    if (mPlaying)
        status |= kStatusPlaying | (mLooping ? uint32_t(kStatusLooping) : 0u);
    if (mLost)
        status |= kStatusBufferLost;
    return status;
}

bool AudioBuffer::Restore()
{
    if (mPrimary)
        return true;
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    if (mLost) {
        // A restored buffer holds silence, and the caller must write its sound again.
        std::fill(mData->begin(), mData->end(), 0);
        mLost = false;
    }
    return true;
}

bool AudioBuffer::SetVolume(int32_t volume)
{
    if (mPrimary || volume < kVolumeMin || volume > kVolumeMax)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    mVolume = volume;
    // Both gains are recomputed under the mutex, so the mixer never reads a half-updated pair.
    ApplyGains();
    return true;
}

bool AudioBuffer::GetVolume(int32_t* volume) const
{
    if (mPrimary || !volume)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    *volume = mVolume;
    return true;
}

bool AudioBuffer::SetPan(int32_t pan)
{
    if (mPrimary || pan < kPanLeft || pan > kPanRight)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    mPan = pan;
    ApplyGains();
    return true;
}

bool AudioBuffer::GetPan(int32_t* pan) const
{
    if (mPrimary || !pan)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    *pan = mPan;
    return true;
}

bool AudioBuffer::SetFrequency(uint32_t frequency)
{
    if (mPrimary)
        return false;
    if (frequency != kFrequencyOriginal && (frequency < kFrequencyMin || frequency > kFrequencyMax))
        return false;
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    // The original frequency means the rate of the buffer's own format.
    mFrequency = frequency == kFrequencyOriginal ? mFormat.samplesPerSec : frequency;
    ApplyStep();
    return true;
}

bool AudioBuffer::GetFrequency(uint32_t* frequency) const
{
    if (mPrimary || !frequency)
        return false;
    std::lock_guard<std::mutex> lock(mMixer->Mutex());
    *frequency = mFrequency;
    return true;
}

bool AudioBuffer::SetFormat(const AudioFormat& format)
{
    if (!mPrimary || mFailSetFormat)
        return false;
    // blockAlign must equal the bytes per frame: stereo at 16 bits needs 4.
    bool valid = format.formatTag == kFormatPcm && (format.channels == 1 || format.channels == 2) &&
                 (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
                 format.blockAlign == format.channels * format.bitsPerSample / 8 &&
                 format.samplesPerSec >= kFrequencyMin && format.samplesPerSec <= kFrequencyMax;
    if (!valid)
        return false;
    // The mixer always produces its own output format; the device converts.
    mFormat = format;
    return true;
}

void AudioBuffer::ApplyGains()
{
    float gain = CentibelsToGain(mVolume);
    // A pan of 1000 cuts the left channel to 10^-0.5, about 0.32, and leaves the right at full
    // gain. Negative pans cut the right channel the same way.
    mGainLeft = gain * (mPan > 0 ? CentibelsToGain(-mPan) : 1.0f);
    mGainRight = gain * (mPan < 0 ? CentibelsToGain(mPan) : 1.0f);
}

// The step counts source frames per output frame in 32.32. A frequency equal to kOutputRate gives
// 1 << 32, and half of it gives half a frame per output frame.
void AudioBuffer::ApplyStep() { mStep = (static_cast<uint64_t>(mFrequency) << 32) / kOutputRate; }

void AudioBuffer::MixInto(float* out, int frames)
{
    const uint8_t* data = mData->data();
    const bool stereo = mFormat.channels == 2;
    const uint64_t end = static_cast<uint64_t>(mFrames) << 32;
    constexpr float kFraction = 1.0f / 4294967296.0f;
    for (int i = 0; i < frames; ++i) {
        uint32_t frame = static_cast<uint32_t>(mPosition >> 32);
        uint32_t fraction = static_cast<uint32_t>(mPosition);
        float left, right;
        if (stereo) {
            left = SampleAt(data, 2 * size_t(frame));
            right = SampleAt(data, 2 * size_t(frame) + 1);
        } else {
            left = right = SampleAt(data, frame);
        }
        // A nonzero fraction blends linearly toward the next frame by that fraction.
        if (fraction) {
            // Between two frames: the next one, which after the end is the
            // first again when looping and the last one held otherwise.
            uint32_t next = frame + 1 < mFrames ? frame + 1 : (mLooping ? 0 : frame);
            float t = static_cast<float>(fraction) * kFraction;
            float nextLeft, nextRight;
            if (stereo) {
                nextLeft = SampleAt(data, 2 * size_t(next));
                nextRight = SampleAt(data, 2 * size_t(next) + 1);
            } else {
                nextLeft = nextRight = SampleAt(data, next);
            }
            left += (nextLeft - left) * t;
            right += (nextRight - right) * t;
        }
        // The samples are added, not stored, so several buffers mix into one interleaved stereo
        // output.
        out[2 * i] += left * mGainLeft;
        out[2 * i + 1] += right * mGainRight;

        mPosition += mStep;
        if (mPosition >= end) {
            // A one-shot buffer stops and rewinds at its end, and the remaining output frames get
            // nothing from it.
            if (!mLooping) {
                mPlaying = false;
                mPosition = 0;
                return;
            }
            // Looping wraps by modulo and keeps the fractional part, so the pitch stays even
            // across the seam.
            mPosition %= end;
        }
    }
}

} // namespace platform
