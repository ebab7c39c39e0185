/*
 * Tests the platform audio device against the fake audio system, where nothing reaches a sound
 * card and `system.Render(n)` hands back the mix of every playing buffer as n frames of
 * interleaved stereo 16-bit samples (2·n values). Each test makes buffers on the fixture's device,
 * fills them through Lock and Unlock, starts or stops them and renders. The play cursor is read in
 * bytes, so a stereo frame counts four. The tests cover end and looping, volume and pan, rate
 * conversion, summing and clipping, split locks, duplicates, refused formats, injected faults and
 * lost buffers.
 */
#include "platform/audio/AudioDevice.h"
#include "platform/audio/fake/FakeAudioSystem.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace platform;

namespace {

class AudioMixerTest : public testing::Test {
protected:
    FakeAudioSystem system;
    // Members are built in declaration order, so `system` exists before the device is made from
    // it, and the device is destroyed first.
    std::unique_ptr<AudioDevice> device = system.CreateDevice();

    // A buffer holding the samples (interleaved when stereo), written through Lock.
    std::unique_ptr<AudioBuffer> MakeBuffer(const std::vector<int16_t>& samples, uint16_t channels = 2,
                                            uint32_t rate = 44100)
    {
        // `desc.format` points at this local, so it only has to live through the CreateSoundBuffer
        // call.
        AudioFormat format = Pcm16Format(channels, rate);
        AudioBufferDesc desc;
        // Asks for the volume, pan and frequency controls that the tests set on buffers made here.
        desc.flags = kBufferCtrlVolume | kBufferCtrlPan | kBufferCtrlFrequency;
        // Two bytes per sample: Ramp(100) is 200 samples, 400 bytes.
        desc.bytes = uint32_t(samples.size() * 2);
        desc.format = &format;
        std::unique_ptr<AudioBuffer> buffer = device->CreateSoundBuffer(desc);
        // A refused buffer comes back null, and callers assert on it.
        if (!buffer)
            return nullptr;
        Write(*buffer, 0, samples);
        return buffer;
    }

    // A lock that runs past the buffer's end comes back in two pieces: the first up to the end,
    // the second from the start. The data is split at `firstBytes` to match. An ASSERT here only
    // leaves Write, not the calling test.
    static void Write(AudioBuffer& buffer, uint32_t offset, const std::vector<int16_t>& samples)
    {
        void* first = nullptr;
        void* second = nullptr;
        uint32_t firstBytes = 0, secondBytes = 0;
        uint32_t bytes = uint32_t(samples.size() * 2);
        ASSERT_TRUE(buffer.Lock(offset, bytes, &first, &firstBytes, &second, &secondBytes));
        std::memcpy(first, samples.data(), firstBytes);
        if (second)
            std::memcpy(second, reinterpret_cast<const uint8_t*>(samples.data()) + firstBytes, secondBytes);
        ASSERT_TRUE(buffer.Unlock(first, firstBytes, second, secondBytes));
    }

    // The write cursor is not wanted, so null is passed for it.
    static uint32_t PlayCursor(const AudioBuffer& buffer)
    {
        uint32_t play = 0;
        buffer.GetCurrentPosition(&play, nullptr);
        return play;
    }
};

// Stereo frames whose left sample is 100 × (i + 1) and right the negative.
std::vector<int16_t> Ramp(int frames)
{
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        // For 100 frames the largest value is 10000, well inside int16. Frame 0 is {100, -100} and
        // frame 59 is {6000, -6000}.
        samples.push_back(int16_t(100 * (i + 1)));
        samples.push_back(int16_t(-100 * (i + 1)));
    }
    return samples;
}

// Two samples per frame, both the same value.
std::vector<int16_t> Constant(int frames, int16_t value) { return std::vector<int16_t>(2 * size_t(frames), value); }

} // namespace

TEST_F(AudioMixerTest, APlayedBufferEndsStopsAndGoesBackToTheStart)
{
    std::vector<int16_t> ramp = Ramp(100);
    auto buffer = MakeBuffer(ramp);
    ASSERT_TRUE(buffer);
    ASSERT_TRUE(buffer->Play(0));
    EXPECT_EQ(buffer->GetStatus(), uint32_t(kStatusPlaying));

    std::vector<int16_t> out = system.Render(60);
    // 60 frames are the first 120 samples, and the cursor is 60 × 4 = 240 bytes.
    EXPECT_EQ(std::vector<int16_t>(ramp.begin(), ramp.begin() + 120), out);
    EXPECT_EQ(PlayCursor(*buffer), 60u * 4);

    out = system.Render(60);
    // Only 40 frames (80 samples) are left. The other 20 frames of the render are silence, and the
    // buffer stops with its cursor back at 0.
    EXPECT_EQ(std::vector<int16_t>(ramp.begin() + 120, ramp.end()),
              std::vector<int16_t>(out.begin(), out.begin() + 80));
    EXPECT_EQ(Constant(20, 0), std::vector<int16_t>(out.begin() + 80, out.end()));
    EXPECT_EQ(buffer->GetStatus(), 0u);
    EXPECT_EQ(PlayCursor(*buffer), 0u);

    // The next play starts from the beginning.
    ASSERT_TRUE(buffer->Play(0));
    out = system.Render(1);
    EXPECT_EQ(out[0], 100);
}

TEST_F(AudioMixerTest, ALoopingBufferWrapsAndKeepsPlaying)
{
    std::vector<int16_t> ramp = Ramp(100);
    auto buffer = MakeBuffer(ramp);
    ASSERT_TRUE(buffer->Play(kPlayLooping));
    std::vector<int16_t> out = system.Render(250);
    // 250 frames wrap twice. Frame i plays source frame i mod 100, and the cursor ends at frame
    // 50, byte 200.
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(out[2 * i], ramp[2 * (i % 100)]) << i;
    EXPECT_EQ(buffer->GetStatus(), uint32_t(kStatusPlaying | kStatusLooping));
    EXPECT_EQ(PlayCursor(*buffer), 50u * 4);
}

TEST_F(AudioMixerTest, StopKeepsThePositionAndPlayGoesOnFromIt)
{
    std::vector<int16_t> ramp = Ramp(100);
    auto buffer = MakeBuffer(ramp);
    buffer->Play(0);
    system.Render(30);
    buffer->Stop();
    // A stopped buffer adds nothing, and its cursor stays at 30 frames (120 bytes).
    EXPECT_EQ(Constant(10, 0), system.Render(10));
    EXPECT_EQ(PlayCursor(*buffer), 30u * 4);
    buffer->Play(0);
    // ramp[60] is the left sample of frame 30, where playback stopped.
    EXPECT_EQ(system.Render(1)[0], ramp[60]);
    buffer->SetCurrentPosition(8);
    // The position is in bytes: byte 8 is frame 2, whose left sample is ramp[4] = 300.
    EXPECT_EQ(system.Render(1)[0], ramp[4]);
}

TEST_F(AudioMixerTest, VolumeIsInHundredthsOfADecibel)
{
    struct Case {
        int32_t volume;
        double expected;
    };
    // -600 is about half the amplitude, -2000 a tenth, the lowest value silence.
    const Case cases[] = {{0, 10000}, {-600, 5012}, {-2000, 1000}, {-10000, 0}};
    for (const Case& c : cases) {
        auto buffer = MakeBuffer(Constant(16, 10000));
        ASSERT_TRUE(buffer->SetVolume(c.volume));
        buffer->Play(0);
        std::vector<int16_t> out = system.Render(4);
        EXPECT_NEAR(out[0], c.expected, 1.0) << c.volume;
        EXPECT_EQ(out[0], out[1]) << c.volume;
    }
    auto buffer = MakeBuffer(Constant(16, 10000));
    // Volumes are accepted only from 0 down to -10000.
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
}

TEST_F(AudioMixerTest, PanLowersTheOtherSide)
{
    struct Case {
        int32_t pan;
        double left, right;
    };
    const Case cases[] = {
        {0, 10000, 10000}, {10000, 0, 10000}, {-10000, 10000, 0}, {512, 5546, 10000}, {-512, 10000, 5546},
    };
    for (const Case& c : cases) {
        auto buffer = MakeBuffer(Constant(16, 10000));
        ASSERT_TRUE(buffer->SetPan(c.pan));
        buffer->Play(0);
        std::vector<int16_t> out = system.Render(1);
        EXPECT_NEAR(out[0], c.left, 1.0) << c.pan;
        EXPECT_NEAR(out[1], c.right, 1.0) << c.pan;
    }
    auto buffer = MakeBuffer(Constant(16, 10000));
    EXPECT_FALSE(buffer->SetPan(10001));
}

TEST_F(AudioMixerTest, MonoFeedsBothSides)
{
    auto buffer = MakeBuffer({1000, 2000, 3000, 4000}, 1);
    ASSERT_TRUE(buffer);
    buffer->Play(0);
    // Each mono sample goes to both sides. The fifth frame is past the 4-frame buffer, so it is
    // silent.
    EXPECT_EQ((std::vector<int16_t>{1000, 1000, 2000, 2000, 3000, 3000, 4000, 4000, 0, 0}), system.Render(5));
}

TEST_F(AudioMixerTest, FrequencySetsThePlaybackRate)
{
    std::vector<int16_t> ramp = Ramp(100);
    auto buffer = MakeBuffer(ramp);
    uint32_t frequency = 0;
    ASSERT_TRUE(buffer->GetFrequency(&frequency));
    EXPECT_EQ(frequency, 44100u);

    // Half the rate: every frame twice as long, the steps between interpolated.
    ASSERT_TRUE(buffer->SetFrequency(22050));
    buffer->Play(0);
    std::vector<int16_t> out = system.Render(100);
    for (int k = 0; k < 50; ++k) {
        // At half rate, output frame 2k is source frame k and frame 2k+1 lies midway to frame k+1.
        // With k = 0 that gives 100, then 150.
        EXPECT_EQ(out[4 * k], ramp[2 * k]) << k;
        EXPECT_EQ(out[4 * k + 2], (ramp[2 * k] + ramp[2 * k + 2]) / 2) << k;
    }
    // 100 output frames consume 50 source frames, so the cursor is at 200 bytes.
    EXPECT_EQ(PlayCursor(*buffer), 50u * 4);

    // Double the rate: every second frame, and the end comes twice as soon.
    buffer->SetCurrentPosition(0);
    buffer->SetFrequency(88200);
    out = system.Render(60);
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(out[2 * k], ramp[4 * k]) << k;
    EXPECT_EQ(Constant(10, 0), std::vector<int16_t>(out.begin() + 100, out.end()));

    // The format's own rate comes back with the original setting.
    ASSERT_TRUE(buffer->SetFrequency(kFrequencyOriginal));
    buffer->GetFrequency(&frequency);
    EXPECT_EQ(frequency, 44100u);
    EXPECT_FALSE(buffer->SetFrequency(99));
    // Rates from 100 to 200000 are accepted.
    EXPECT_FALSE(buffer->SetFrequency(200001));
}

TEST_F(AudioMixerTest, AMono22050BufferPlaysAtItsOwnRate)
{
    auto buffer = MakeBuffer({1000, 3000, 5000}, 1, 22050);
    buffer->Play(0);
    // The 22050 Hz source at the 44100 output rate is interpolated. The last source frame has
    // nothing to glide toward, so 5000 is held for two frames before the silence.
    EXPECT_EQ((std::vector<int16_t>{1000, 1000, 2000, 2000, 3000, 3000, 4000, 4000, 5000, 5000, 5000, 5000, 0, 0}),
              system.Render(7));
}

TEST_F(AudioMixerTest, BuffersAreSummedAndClipped)
{
    auto a = MakeBuffer(Constant(4, 20000));
    auto b = MakeBuffer(Constant(4, 20000));
    auto c = MakeBuffer(Constant(4, -3000));
    a->Play(0);
    b->Play(0);
    std::vector<int16_t> out = system.Render(1);
    // 20000 + 20000 = 40000 is clipped to 32767.
    EXPECT_EQ(out[0], 32767);
    c->Play(0);
    b->Stop();
    out = system.Render(1);
    // After the swap a + c is mixed: 20000 - 3000 = 17000.
    EXPECT_EQ(out[0], 17000);
}

TEST_F(AudioMixerTest, ALockThatRunsPastTheEndComesInTwoPiecesAndLandsAtUnlock)
{
    auto buffer = MakeBuffer(Constant(10, 0));
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0, secondBytes = 0;
    // The buffer is 40 bytes, so a lock at 32 for 16 bytes gives bytes 32–39 and wraps to bytes
    // 0–7.
    ASSERT_TRUE(buffer->Lock(32, 16, &first, &firstBytes, &second, &secondBytes));
    EXPECT_EQ(firstBytes, 8u);
    EXPECT_EQ(secondBytes, 8u);
    ASSERT_NE(second, nullptr);
    const int16_t head[4] = {1, 2, 3, 4};
    const int16_t tail[4] = {5, 6, 7, 8};
    std::memcpy(first, head, 8);
    std::memcpy(second, tail, 8);
    // A second lock while one is open is refused.
    void* other = nullptr;
    uint32_t otherBytes = 0;
    EXPECT_FALSE(buffer->Lock(0, 4, &other, &otherBytes, nullptr, nullptr));

    buffer->Play(kPlayLooping);
    EXPECT_EQ(Constant(1, 0), system.Render(1)); // nothing arrived before the unlock
    ASSERT_TRUE(buffer->Unlock(first, firstBytes, second, secondBytes));
    buffer->SetCurrentPosition(0);
    std::vector<int16_t> out = system.Render(10);
    EXPECT_EQ((std::vector<int16_t>{5, 6, 7, 8}), std::vector<int16_t>(out.begin(), out.begin() + 4));
    // Bytes 32–39 are frames 8–9, output samples 16–19.
    EXPECT_EQ((std::vector<int16_t>{1, 2, 3, 4}), std::vector<int16_t>(out.begin() + 16, out.end()));

    // Out of range.
    EXPECT_FALSE(buffer->Lock(40, 4, &first, &firstBytes, &second, &secondBytes));
    EXPECT_FALSE(buffer->Lock(0, 44, &first, &firstBytes, &second, &secondBytes));
    EXPECT_FALSE(buffer->Lock(0, 0, &first, &firstBytes, &second, &secondBytes));
}

TEST_F(AudioMixerTest, DuplicatesShareTheDataAndKeepTheirOwnPlayState)
{
    std::vector<int16_t> ramp = Ramp(100);
    auto original = MakeBuffer(ramp);
    original->SetVolume(-600);
    original->Play(0);
    system.Render(10);
    auto copy = device->DuplicateSoundBuffer(*original);
    ASSERT_TRUE(copy);
    int32_t volume = 0;
    copy->GetVolume(&volume);
    // The duplicate takes the original's volume but starts stopped at position 0.
    EXPECT_EQ(volume, -600);
    EXPECT_EQ(copy->GetStatus(), 0u);
    EXPECT_EQ(PlayCursor(*copy), 0u);

    original->Stop();
    copy->SetVolume(0);
    Write(*original, 0, {7, 7});
    copy->Play(0);
    std::vector<int16_t> out = system.Render(2);
    // The data written through the original shows in the copy: {7, 7} in frame 0, then ramp frame
    // 1.
    EXPECT_EQ((std::vector<int16_t>{7, 7, 200, -200}), out);

    // Releasing the original leaves the copy's data in place.
    original.reset();
    // The copy goes on to frame 2 of the ramp, 300.
    EXPECT_EQ(system.Render(1)[0], 300);
}

TEST_F(AudioMixerTest, BuffersOfUnplayableFormatsOrSizesAreRefused)
{
    AudioFormat stereo = Pcm16Format(2, 44100);
    AudioFormat eightBit = stereo;
    eightBit.bitsPerSample = 8;
    eightBit.blockAlign = 2;
    AudioFormat surround = Pcm16Format(6, 44100);
    AudioFormat badAlign = stereo;
    badAlign.blockAlign = 3;
    AudioFormat notPcm = stereo;
    notPcm.formatTag = 3;
    struct Case {
        const AudioFormat* format;
        uint32_t bytes;
        AudioResult result;
    };
    const Case cases[] = {
        {&stereo, 4, kAudioOk},
        {&stereo, 131072, kAudioOk},
        {&stereo, 0, kAudioInvalidParam},
        {&stereo, 6, kAudioInvalidParam},
        {&stereo, kBufferMaxBytes + 1, kAudioInvalidParam},
        {&eightBit, 8, kAudioBadFormat},
        {&surround, 24, kAudioBadFormat},
        {&badAlign, 12, kAudioBadFormat},
        {&notPcm, 8, kAudioBadFormat},
        {nullptr, 8, kAudioBadFormat},
    };
    for (const Case& c : cases) {
        AudioBufferDesc desc;
        desc.bytes = c.bytes;
        desc.format = c.format;
        AudioResult result = kAudioFailed;
        // A buffer comes back exactly when the reported result is kAudioOk.
        EXPECT_EQ(device->CreateSoundBuffer(desc, &result) != nullptr, c.result == kAudioOk) << c.bytes;
        EXPECT_EQ(result, c.result) << c.bytes;
    }
}

TEST_F(AudioMixerTest, ABufferMadeOverSamplesPlaysThemAndARefusalHandsThemBack)
{
    std::vector<int16_t> samples = {100, -100, 200, -200, 300, -300};
    std::vector<uint8_t> pcm(reinterpret_cast<const uint8_t*>(samples.data()),
                             reinterpret_cast<const uint8_t*>(samples.data() + samples.size()));
    const std::vector<uint8_t> original = pcm;
    AudioFormat stereo = Pcm16Format(2, 44100);
    AudioFormat surround = Pcm16Format(6, 44100);
    AudioBufferDesc desc;
    desc.flags = kBufferStatic;
    desc.format = &stereo;
    AudioResult result = kAudioOk;

    desc.bytes = 8; // not the samples' size
    // 8 bytes disagrees with the 12 bytes of samples, so the buffer is refused.
    EXPECT_FALSE(device->CreateSoundBuffer(desc, pcm, &result));
    EXPECT_EQ(result, kAudioInvalidParam);
    desc.bytes = 12;
    desc.format = &surround;
    EXPECT_FALSE(device->CreateSoundBuffer(desc, pcm, &result));
    EXPECT_EQ(result, kAudioBadFormat);
    // Each refusal leaves the caller's bytes as they were.
    EXPECT_EQ(pcm, original);

    desc.format = &stereo;
    auto buffer = device->CreateSoundBuffer(desc, pcm, &result);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(result, kAudioOk);
    // On success the buffer takes the bytes and leaves the vector empty.
    EXPECT_TRUE(pcm.empty());
    ASSERT_TRUE(buffer->Play(0));
    std::vector<int16_t> out = system.Render(4);
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 6), samples);
    // Three frames play, then the buffer stops before the fourth.
    EXPECT_FALSE(buffer->GetStatus() & kStatusPlaying);
}

TEST_F(AudioMixerTest, ThePrimaryBufferOnlyTakesAFormat)
{
    AudioBufferDesc desc;
    desc.flags = kBufferPrimary;
    // A primary buffer needs no size or format.
    auto primary = device->CreateSoundBuffer(desc);
    ASSERT_TRUE(primary);
    EXPECT_TRUE(primary->SetFormat(Pcm16Format(2, 44100)));
    AudioFormat wrong = Pcm16Format(2, 44100);
    // Two 16-bit channels make a 4-byte block, so a block of 2 is refused.
    wrong.blockAlign = 2;
    EXPECT_FALSE(primary->SetFormat(wrong));
    EXPECT_FALSE(primary->Play(0));
    EXPECT_FALSE(device->DuplicateSoundBuffer(*primary));
    // The cooperative level is accepted with a null window.
    EXPECT_TRUE(device->SetCooperativeLevel(nullptr, kCooperativePriority));
}

TEST_F(AudioMixerTest, EachSetUpStepFailsOnItsSwitch)
{
    system.mFaults.cooperativeLevel = true;
    system.mFaults.primaryBuffer = true;
    system.mFaults.secondaryBuffer = true;
    // The switches set on the system are carried by the next device it creates. `duplicatesLeft =
    // 1` allows one duplicate, and the next one fails.
    system.mFaults.duplicatesLeft = 1;
    auto faulty = system.CreateDevice();
    EXPECT_FALSE(faulty->SetCooperativeLevel(nullptr, kCooperativePriority));
    AudioBufferDesc primary;
    primary.flags = kBufferPrimary;
    EXPECT_FALSE(faulty->CreateSoundBuffer(primary));
    AudioFormat format = Pcm16Format(2, 44100);
    AudioBufferDesc secondary;
    secondary.bytes = 16;
    secondary.format = &format;
    EXPECT_FALSE(faulty->CreateSoundBuffer(secondary));

    // Faults() changes this device's own switches, without making a new device.
    faulty->Faults().secondaryBuffer = false;
    auto buffer = faulty->CreateSoundBuffer(secondary);
    ASSERT_TRUE(buffer);
    EXPECT_TRUE(faulty->DuplicateSoundBuffer(*buffer));
    EXPECT_FALSE(faulty->DuplicateSoundBuffer(*buffer));

    faulty->Faults() = AudioFaults();
    faulty->Faults().setFormat = true;
    auto primaryBuffer = faulty->CreateSoundBuffer(primary);
    ASSERT_TRUE(primaryBuffer);
    EXPECT_FALSE(primaryBuffer->SetFormat(format));

    // With mFailCreate set, CreateDevice returns null.
    system.mFailCreate = true;
    EXPECT_FALSE(system.CreateDevice());
}

TEST_F(AudioMixerTest, LostBuffersStopUntilRestoredAndComeBackSilent)
{
    auto buffer = MakeBuffer(Constant(10, 1000));
    buffer->Play(kPlayLooping);
    system.LoseBuffers();
    // Losing the buffers clears the playing and looping flags and leaves only the lost flag.
    EXPECT_EQ(buffer->GetStatus(), uint32_t(kStatusBufferLost));
    EXPECT_FALSE(buffer->Play(0));
    void* first = nullptr;
    uint32_t firstBytes = 0;
    // A lost buffer refuses both Play and Lock until it is restored.
    EXPECT_FALSE(buffer->Lock(0, 4, &first, &firstBytes, nullptr, nullptr));

    EXPECT_TRUE(buffer->Restore());
    EXPECT_EQ(buffer->GetStatus(), 0u);
    EXPECT_TRUE(buffer->Play(kPlayLooping));
    // The restored buffer plays, but its contents no longer hold the 1000s written before the
    // loss.
    EXPECT_EQ(Constant(3, 0), system.Render(3));
}

TEST_F(AudioMixerTest, RenderingWithoutADeviceGivesSilence)
{
    device.reset();
    // With no device, Render still returns the requested frames, all zero.
    EXPECT_EQ(Constant(4, 0), system.Render(4));
}
