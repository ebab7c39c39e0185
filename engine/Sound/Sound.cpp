/*
 * Builds a Sound's device buffers from a DecodedSound and plays them. A whole sound plays from a
 * static buffer and its duplicates; music streams through one ring buffer that Update refills. A
 * sound is either decoded at construction or kept deferred in mPending. For a deferred sound,
 * Prepare (run by each play and by the buffer getters) decodes it, makes the buffers and applies
 * the volumes, pans and frequency stored meanwhile. A failure goes through Refuse, which nulls
 * mDevice, and the mDevice checks then turn most methods into no-ops. The lock is recursive, so
 * locked methods can call one another, as StartPlay calls Prepare and StopAll calls Stop.
 */
#include "engine/Sound/Sound.h"

#include "engine/App/TimerManager.h"
#include "engine/Log/FileReport.h"
#include "engine/Log/LogManager.h"
#include "engine/Sound/DecodedSound.h"
#include "engine/Sound/OggStream.h"
#include "engine/Sound/SoundManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/clock/Clock.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>
#include <vector>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Clamps to 0..1; NaN counts as 0.
float Clamp01(float value)
{
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

// The frame timer's last delta: the main thread writes it once per frame.
float FrameTime()
{
    // Without a timer the delta is 0, so a fade in progress does not move.
    TimerManager* timer = TimerManager::GetSingletonPtr();
    return timer ? timer->GetDelta() : 0.0f;
}

} // namespace

int32_t LinearToAttenuation(float volume)
{
    // Both products in single precision; halves round to the even neighbour.
    float steps = std::nearbyint(255.0f * volume);
    // For volume 0.5: 127.5 steps round to 128; 1 + 1.125 * log2(129) is about 8.89, and 10000 *
    // log10(8.89) is about 9488, which gives -512.
    float level = 10000.0f * std::log10(1.0f + 1.125f * std::log2(1.0f + steps));
    return static_cast<int32_t>(std::nearbyint(level)) - 10000;
}

Sound::Sound(platform::AudioDevice* device, const std::string& file, SoundType type, uint16_t cache) : mDevice(device)
{
    // Without a device nothing is read, and the sound stays silent.
    if (!mDevice)
        return;
    // Only music is streamed; the ring size sets the size of its first fill.
    DecodedSound decoded(file, type == SoundType::Music, kRingBytes);
    // Read and then Decode both run here on the calling thread.
    decoded.Read();
    decoded.Decode();
    Init(std::move(decoded), type, cache);
}

Sound::Sound(platform::AudioDevice* device, DecodedSound&& decoded, SoundType type, uint16_t cache) : mDevice(device)
{
    if (mDevice)
        Init(std::move(decoded), type, cache);
}

Sound::~Sound() = default;

void Sound::Init(DecodedSound&& decoded, SoundType type, uint16_t cache)
{
    // A cache of 0 still gives one buffer.
    mCount = cache ? cache : 1;
    mFile = decoded.mFile;
    mType = type;
    mBuffers.reset(new (std::nothrow) Buffer[mCount]);
    // A sound is deferred only when its steps found no refusal; a refused deferred sound goes
    // straight to Load, which logs it.
    const bool defer = decoded.mDeferred && !decoded.mRefusal;
    if (mBuffers && defer)
        mPending.reset(new (std::nothrow) DecodedSound(std::move(decoded)));
    if (!mBuffers || (defer && !mPending))
        Refuse("not enough memory for sound");
    else if (!defer)
        Load(std::move(decoded));
    mMasterVolume = 1.0f;
    mFade = 1.0f;
    mFadeSpeed = kNoFade;
}

void Sound::Load(DecodedSound&& decoded)
{
    // A missing file gets its own message before any refusal is logged.
    if (!decoded.mFound)
        ReportBadFile("File not load: %s", mFile.c_str());
    if (decoded.mRefusal) {
        Refuse(decoded.mRefusal);
        return;
    }
    // The description keeps a copy of the format: the decoder of a sound
    // decoded whole is gone already.
    mFormat = decoded.mFormat;
    mDesc.format = &mFormat;
    // The size of all the PCM: the whole sound, or the ring's first fill for music.
    mDesc.bytes = static_cast<uint32_t>(decoded.mPcm.size());
    // Music gets a buffer that reports its play position, for the ring; other sounds get a static
    // buffer.
    if (mType == SoundType::Music)
        mDesc.flags = platform::kBufferCtrlVolume | platform::kBufferCtrlPan | platform::kBufferCtrlFrequency |
                      platform::kBufferGetCurrentPosition2;
    else
        mDesc.flags = platform::kBufferStatic | platform::kBufferCtrlFrequency | platform::kBufferCtrlPan |
                      platform::kBufferCtrlVolume;
    // The decoded block becomes the buffer's data as it is: no second copy.
    platform::AudioResult result = platform::kAudioOk;
    mBuffers[0].buffer = mDevice->CreateSoundBuffer(mDesc, decoded.mPcm, &result);
    if (!mBuffers[0].buffer) {
        // Data the device cannot play (more than two channels, no samples) is
        // a bad file; memory or a device that says no is a refusal.
        switch (result) {
        case platform::kAudioBadFormat:
        case platform::kAudioInvalidParam:
            Refuse("sound file is bad");
            break;
        case platform::kAudioOutOfMemory:
            Refuse("not enough memory for sound");
            break;
        default:
            Refuse("sound buffer refused");
            break;
        }
        return;
    }
    // mWritten counts the bytes written into the ring so far, starting with the first fill.
    mWritten = mDesc.bytes;
    mStreaming = mType == SoundType::Music;
    // Only music keeps its decoder, to refill the ring; a whole sound's decoder goes away with
    // decoded.
    if (mStreaming)
        mStream = std::move(decoded.mStream);

    // Duplicates share buffer 0's data. When one fails, mCount shrinks to the buffers made, so
    // every loop up to mCount finds a buffer.
    for (uint16_t i = 1; i < mCount; ++i) {
        mBuffers[i].buffer = mDevice->DuplicateSoundBuffer(*mBuffers[0].buffer);
        if (!mBuffers[i].buffer) {
            mCount = i;
            break;
        }
    }
}

void Sound::Refuse(const char* why)
{
    ReportBadFile("%s: %s", why, mFile.c_str());
    // Drops the decoder and the pending file; mBuffers stays, and the null mDevice is what the
    // checks treat as silent.
    mStream.reset();
    mPending.reset();
    mDevice = nullptr;
}

bool Sound::Prepare()
{
    Lock lock(SoundManager::GetLock());
    // Only a deferred sound with a device has work to do; an already prepared sound just reports
    // whether it is silent.
    if (mPending && mDevice) {
        // Once taken out, IsDeferred is false from here on, whatever Load finds.
        std::unique_ptr<DecodedSound> pending = std::move(mPending);
        // Cleared so that Decode does the full decoding instead of only looking at the first page.
        pending->mDeferred = false;
        pending->Decode();
        Load(std::move(*pending));
        if (mDevice) {
            // What was set while the buffers did not exist.
            for (uint16_t i = 0; i < mCount; ++i) {
                // Load shrank mCount to the buffers it made, so each index here has a buffer.
                mBuffers[i].buffer->SetPan(mBuffers[i].pan);
                if (mFrequency)
                    mBuffers[i].buffer->SetFrequency(mFrequency);
            }
            ApplyVolumes();
        }
    }
    return mDevice != nullptr;
}

void Sound::FillBuffer(platform::AudioBuffer& buffer, uint32_t offset, uint32_t count)
{
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    // Lock may return two regions when the range wraps past the ring's end: offset 120000 and
    // count 20000 in the 131072-byte ring give 11072 bytes at the end and 8928 at the start.
    if (buffer.Lock(offset, count, &first, &firstBytes, &second, &secondBytes)) {
        // Short data comes back looped or padded with silence already.
        mStream->Read(first, static_cast<int>(firstBytes), mLoop);
        if (second)
            mStream->Read(second, static_cast<int>(secondBytes), mLoop);
        buffer.Unlock(first, firstBytes, second, secondBytes);
    }
    // mWritten moves on by count whether or not Lock succeeded.
    mWritten += count;
}

int Sound::FindFreeBuffer()
{
    if (!mDevice)
        return -1;
    for (uint16_t i = 0; i < mCount; ++i) {
        platform::AudioBuffer& buffer = *mBuffers[i].buffer;
        uint32_t status = buffer.GetStatus();
        // A lost buffer is restored and refilled; the playing test below still uses the status
        // read before the restore.
        if (status & platform::kStatusBufferLost) {
            LogManager::Print("Restore Sound buf01");
            buffer.Restore();
            platform::GetClock().Sleep(10);
            LogManager::Print("Restore Sound buf02");
            RestoreBuffer(buffer);
            LogManager::Print("Restore Sound buf03");
        }
        // The first buffer that is not playing is used; -1 when all of them are playing.
        if (!(status & platform::kStatusPlaying))
            return i;
    }
    return -1;
}

void Sound::RestoreBuffer(platform::AudioBuffer& buffer)
{
    if (mStreaming) {
        // The ring goes on from where the decoder stands.
        FillBuffer(buffer, 0, kRingBytes);
        return;
    }
    // A whole sound has no decoder any more: a fresh one reopens the file, refills the whole
    // buffer from the start, and is dropped again.
    mStream = SoundStream::Create(mFile);
    if (mStream && mStream->Open(mFile))
        FillBuffer(buffer, 0, buffer.GetBytes());
    mStream.reset();
}

int Sound::Play(bool loop) { return StartPlay(loop, 1.0f, kNoFade); }

int Sound::PlayFadeIn(bool loop) { return StartPlay(loop, 0.0f, kFadeIn); }

int Sound::StartPlay(bool loop, float fade, float fadeSpeed)
{
    Lock lock(SoundManager::GetLock());
    // Decodes a deferred sound first; a silent sound returns -1 without counting a dropped play.
    if (!Prepare())
        return -1;
    mFadeSpeed = fadeSpeed;
    mFade = fade;
    // Volumes are applied before playing, so the sound starts at the new fade, which is 0 for a
    // fade-in.
    ApplyVolumes();
    mLoop = loop;
    int index = FindFreeBuffer();
    if (index < 0) {
        ++mPlaysDropped;
        return -1;
    }
    ++mPlaysStarted;
    // The position is where the last play left it: 0 after an end or a stop.
    mBuffers[index].buffer->Play(mLoop || mStreaming ? platform::kPlayLooping : 0);
    mPlaying = true;
    if (mStreaming)
        mStreamPlaying = true;
    return index;
}

void Sound::Stop(uint16_t index)
{
    Lock lock(SoundManager::GetLock());
    if (!mDevice || index >= mCount || !mBuffers[index].buffer)
        return;
    // Stopping any one buffer clears the playing flags for the whole sound.
    mStreamPlaying = false;
    mPlaying = false;
    platform::AudioBuffer& buffer = *mBuffers[index].buffer;
    buffer.Stop();
    buffer.SetCurrentPosition(0);
    // mWritten restarts at 0, and this refill brings it back to kRingBytes with the file's first
    // bytes in the ring.
    if (mStreaming) {
        // The next play starts at the beginning of the file.
        mStream->Rewind();
        mWritten = 0;
        FillBuffer(*mBuffers[0].buffer, 0, kRingBytes);
    }
}

void Sound::StopAll()
{
    Lock lock(SoundManager::GetLock());
    // With fade 0, volumes applied afterwards stay silent until the next play sets the fade again.
    mFade = 0.0f;
    mFadeSpeed = kNoFade;
    if (!mDevice)
        return;
    for (uint16_t i = 0; i < mCount; ++i)
        Stop(i);
}

void Sound::FadeOut()
{
    Lock lock(SoundManager::GetLock());
    // Starts from full fade; Update lowers it each pass and stops the sound once it drops below 0.
    mFade = 1.0f;
    mFadeSpeed = kFadeOut;
}

void Sound::SetVolume(uint16_t index, float volume, float master, float fade)
{
    Lock lock(SoundManager::GetLock());
    if (!mDevice || index >= mCount)
        return;
    // Only the sound's own clamped volume is stored; master and fade are clamped just for the
    // product, so 0.5 * 1 * 1 gives -512.
    volume = Clamp01(volume);
    mBuffers[index].volume = volume;
    // A deferred sound has no buffer yet; the stored volume is applied by Prepare.
    if (mBuffers[index].buffer)
        mBuffers[index].buffer->SetVolume(LinearToAttenuation(volume * Clamp01(master) * Clamp01(fade)));
}

void Sound::SetVolumeAll(float volume, float master, float fade)
{
    Lock lock(SoundManager::GetLock());
    if (!mDevice)
        return;
    for (uint16_t i = 0; i < mCount; ++i)
        SetVolume(i, volume, master, fade);
}

float Sound::GetVolume(uint16_t index)
{
    Lock lock(SoundManager::GetLock());
    if (!mDevice || index >= mCount)
        return -1.0f;
    return mBuffers[index].volume;
}

void Sound::SetMasterVolume(float volume)
{
    Lock lock(SoundManager::GetLock());
    // Stored unclamped; SetVolume clamps it when applying, and Update treats exactly 0 as muted.
    mMasterVolume = volume;
    ApplyVolumes();
}

void Sound::ApplyVolumes()
{
    if (!mDevice)
        return;
    for (uint16_t i = 0; i < mCount; ++i)
        SetVolume(i, mBuffers[i].volume, mMasterVolume, mFade);
}

void Sound::SetFrequency(float factor)
{
    Lock lock(SoundManager::GetLock());
    if (!mDevice)
        return;
    // Clamped as a float first: a factor from data may be anything.
    float hertz = 44100.0f * factor;
    // NaN fails the test and becomes 100 Hz. A factor of 0.5 gives 22050 Hz.
    if (!(hertz >= 100.0f))
        hertz = 100.0f;
    if (hertz > 100000.0f)
        hertz = 100000.0f;
    // Kept so that Prepare can set it on buffers made later.
    mFrequency = static_cast<uint32_t>(std::nearbyint(hertz));
    for (uint16_t i = 0; i < mCount; ++i)
        if (mBuffers[i].buffer)
            mBuffers[i].buffer->SetFrequency(mFrequency);
}

void Sound::SetPan(uint16_t index, float pan)
{
    Lock lock(SoundManager::GetLock());
    if (!mDevice || index >= mCount)
        return;
    // Out of -1..1 the attenuation would take the logarithm of a negative number.
    pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    // Attenuates one side by the pan's distance from the centre: pan 0.5 gives -512 and is stored
    // as 512, pan -0.5 as -512, and pan 1 as 10000.
    int32_t side = LinearToAttenuation(1.0f - std::fabs(pan));
    mBuffers[index].pan = pan > 0.0f ? -side : (pan < 0.0f ? side : 0);
    if (mBuffers[index].buffer)
        mBuffers[index].buffer->SetPan(mBuffers[index].pan);
}

void Sound::SetPanAll(float pan)
{
    Lock lock(SoundManager::GetLock());
    if (!mDevice)
        return;
    for (uint16_t i = 0; i < mCount; ++i)
        SetPan(i, pan);
}

bool Sound::IsPlaying(uint16_t index)
{
    Lock lock(SoundManager::GetLock());
    if (!mDevice || index >= mCount || !mBuffers[index].buffer)
        return false;
    return (mBuffers[index].buffer->GetStatus() & platform::kStatusPlaying) != 0;
}

int Sound::TotalBytes() const
{
    // 0 when there is no decoder or it is not an OggStream, as for a whole sound after loading.
    const auto* decoder = dynamic_cast<const OggStream*>(mStream.get());
    return decoder ? decoder->GetTotalBytes() : 0;
}

void Sound::Update()
{
    Lock lock(SoundManager::GetLock());
    // A muted stream is neither faded, nor refilled, nor ended.
    if (!mDevice || !mStreamPlaying || !mPlaying || mMasterVolume == 0.0f)
        return;

    if (mFadeSpeed != kNoFade) {
        // The main thread's frame time, not this thread's period.
        mFade += FrameTime() * mFadeSpeed * 5.0f;
        if (mFade < 0.0f) {
            mFade = 0.0f;
            mFadeSpeed = kNoFade;
            // StopAll also rewinds and refills the ring, so the next play starts from the
            // beginning.
            StopAll();
            return;
        }
        if (mFade > 1.0f) {
            mFade = 1.0f;
            mFadeSpeed = kNoFade;
        }
        ApplyVolumes();
    }

    // Everything from the write offset up to the play cursor was played:
    // decode new data into it, so the ring stays full ahead of the cursor.
    platform::AudioBuffer& ring = *mBuffers[0].buffer;
    uint32_t play = 0;
    ring.GetCurrentPosition(&play, nullptr);
    auto written = static_cast<uint32_t>(mWritten % kRingBytes);
    // Unsigned arithmetic wraps around the ring: with written 120000 and play 10000 this gives
    // 10000 - 120000 + 131072 = 21072.
    uint32_t consumed = play - written + (written > play ? kRingBytes : 0);
    if (consumed == 0)
        return;
    // Fills from the write offset up to the cursor, wrapping if needed, and advances mWritten by
    // consumed.
    FillBuffer(ring, written, consumed);

    // The play cursor stands at mWritten - kRingBytes in the stream; stop on
    // the last pass before it would reach the end.
    if (!mLoop && mWritten + consumed >= kRingBytes + static_cast<uint64_t>(TotalBytes()))
        StopAll();
}

float Sound::GetFade() const
{
    Lock lock(SoundManager::GetLock());
    return mFade;
}

float Sound::GetFadeSpeed() const
{
    Lock lock(SoundManager::GetLock());
    return mFadeSpeed;
}

float Sound::GetMasterVolume() const
{
    Lock lock(SoundManager::GetLock());
    return mMasterVolume;
}

template <typename T>
T Sound::ReadBuffer(uint16_t index, T fallback, bool (platform::AudioBuffer::*get)(T*) const)
{
    Lock lock(SoundManager::GetLock());
    T value = fallback;
    // Prepare makes a deferred sound's buffers, so the read shows the values applied to them; a
    // silent sound or an index out of range gives the fallback.
    if (Prepare() && index < mCount)
        (mBuffers[index].buffer.get()->*get)(&value);
    return value;
}

int32_t Sound::GetBufferVolume(uint16_t index)
{
    return ReadBuffer(index, platform::kVolumeMin, &platform::AudioBuffer::GetVolume);
}

int32_t Sound::GetBufferPan(uint16_t index) { return ReadBuffer(index, 0, &platform::AudioBuffer::GetPan); }

uint32_t Sound::GetBufferFrequency(uint16_t index)
{
    return ReadBuffer(index, 0u, &platform::AudioBuffer::GetFrequency);
}
