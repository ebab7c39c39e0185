/*
 * Checks Sound against the simulated audio device of a SoundTestBed, which renders mixed stereo
 * 16-bit frames on demand. One group of tests covers sounds decoded whole into a cache of buffers:
 * exact playback, overlapping plays and plays dropped when no buffer is free. Another covers how
 * volume, pan and frequency factors map onto the device's buffer settings. Streamed music is also
 * covered: it plays through a ring of Sound::kRingBytes, which Update refills. Stream pairs
 * rendering with Update to stand in for the streaming thread. Fades follow the frame time set with
 * bed.Frame, and failing files, devices and buffers leave a silent sound.
 */
#include "engine/Sound/Sound.h"
#include "platform/audio/AudioDevice.h"
#include "support/CapturedStderr.h"
#include "support/Reports.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// One streaming pass per 50 ms of audio, as the streaming thread runs.
constexpr int kPassFrames = 2205;

// device is declared after bed, so it is made from bed.audio once bed exists and is destroyed
// before bed.
class SoundTest : public testing::Test {
protected:
    SoundTestBed bed;
    std::unique_ptr<platform::AudioDevice> device = bed.audio.CreateDevice();

    // cache is the number of buffers asked for, and so the number of plays that may overlap.
    std::unique_ptr<Sound> Make(const std::string& file, SoundType type, uint16_t cache = 1)
    {
        return std::make_unique<Sound>(device.get(), file, type, cache);
    }

    // Renders `frames` frames in passes, each followed by the streaming
    // thread's work on the sound; the output.
    std::vector<int16_t> Stream(Sound& sound, int frames, int passFrames = kPassFrames)
    {
        std::vector<int16_t> out;
        while (frames > 0) {
            // The last pass takes whatever is left, so it may be shorter than passFrames: 5000
            // frames in passes of 2205 give 2205, 2205 and 590.
            int n = std::min(frames, passFrames);
            std::vector<int16_t> part = bed.audio.Render(n);
            out.insert(out.end(), part.begin(), part.end());
            // Update runs only after each render, so every pass sees the play cursor moved by n
            // frames.
            sound.Update();
            frames -= n;
        }
        return out;
    }
};

// Frames of stereo output that differ from the reference, wrapped to its length.
int MismatchesAgainstLoop(const std::vector<int16_t>& out, const std::vector<int16_t>& reference, size_t start = 0)
{
    int bad = 0;
    for (size_t i = 0; i < out.size(); ++i)
        bad += out[i] != reference[(start + i) % reference.size()];
    return bad;
}

} // namespace

// The cases fix the scale at its ends, with 0 giving -10000 and 1 giving 0, and the other volumes
// also appear as buffer attenuations in later tests.
TEST(LinearToAttenuationTest, GivesHundredthsOfADecibel)
{
    struct Case {
        float volume;
        int32_t expected;
    };
    // 0.3 and 0.7 round a half to the even neighbour (halves up would give -931 and -256).
    const Case cases[] = {{0.0f, -10000}, {0.1f, -1973}, {0.25f, -1093}, {0.3f, -942},
                          {0.5f, -512},   {0.7f, -260},  {1.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LinearToAttenuation(c.volume), c.expected) << c.volume;
}

TEST_F(SoundTest, ASoundDecodedWholePlaysItsFileExactlyAndStopsAtTheEnd)
{
    WriteSoundFile("click.ogg", MakeTone(0.1, 2, 44100, 880, 12000), 2, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("click.ogg");
    auto sound = Make("click.ogg", SoundType::Sound);
    ASSERT_FALSE(sound->IsSilent());

    EXPECT_EQ(sound->Play(false), 0);
    EXPECT_TRUE(sound->IsPlaying(0));
    // The click is 0.1 s of stereo, which is 4410 frames or 8820 samples; rendering 100 frames
    // more gives 200 samples that must be silent.
    std::vector<int16_t> out = bed.audio.Render(4410 + 100);
    EXPECT_EQ(whole, std::vector<int16_t>(out.begin(), out.begin() + 8820));
    EXPECT_EQ(std::vector<int16_t>(200, 0), std::vector<int16_t>(out.begin() + 8820, out.end()));
    EXPECT_FALSE(sound->IsPlaying(0));

    // Played again, it starts from the beginning on the same buffer.
    EXPECT_EQ(sound->Play(false), 0);
    out = bed.audio.Render(100);
    EXPECT_EQ(std::vector<int16_t>(whole.begin(), whole.begin() + 200), out);
}

TEST_F(SoundTest, EachBufferOfTheCacheIsOnePlayAtATime)
{
    WriteSoundFile("pop.ogg", MakeTone(0.05, 1, 44100, 500, 3000), 1, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("pop.ogg");
    // A 0.05 s mono pop is 2205 frames long; three buffers allow three overlapping plays.
    auto sound = Make("pop.ogg", SoundType::Sound, 3);
    EXPECT_EQ(sound->GetBufferCount(), 3);
    EXPECT_EQ(sound->Play(false), 0);
    bed.audio.Render(10);
    EXPECT_EQ(sound->Play(false), 1);
    bed.audio.Render(10);
    EXPECT_EQ(sound->Play(false), 2);
    EXPECT_EQ(sound->Play(false), -1);
    // The fourth play is dropped, and counted so.
    EXPECT_EQ(sound->GetPlaysStarted(), 3u);
    EXPECT_EQ(sound->GetPlaysDropped(), 1u);

    // The three plays overlap: at frame 30 of the first they sum.
    std::vector<int16_t> out = bed.audio.Render(1);
    // Buffer 0 started 20 frames before buffer 1's play plus 10, and buffer 2 started last, so
    // this frame mixes samples 20, 10 and 0; the tolerance of 2 allows for rounding in the mix.
    EXPECT_NEAR(out[0], whole[20] + whole[10] + whole[0], 2);

    // In all, 10 + 10 + 1 + 2205 = 2226 frames have been rendered, and buffer 2 ends after 20 +
    // 2205 = 2225, so every buffer is free again.
    bed.audio.Render(2205);
    for (uint16_t i = 0; i < 3; ++i)
        EXPECT_FALSE(sound->IsPlaying(i));
    EXPECT_EQ(sound->Play(false), 0);
    EXPECT_EQ(sound->GetPlaysStarted(), 4u);
    EXPECT_EQ(sound->GetPlaysDropped(), 1u);
}

TEST_F(SoundTest, VolumesMultiplyIntoTheBuffersAttenuation)
{
    WriteSoundFile("pop.ogg", MakeTone(0.05, 1, 44100, 500, 3000), 1, 44100);
    auto sound = Make("pop.ogg", SoundType::Sound, 2);
    // A list's "Volume" 0.5 goes in twice until the game sets its volumes.
    sound->SetVolumeAll(0.5f, 1.0f, 1.0f);
    sound->SetMasterVolume(0.5f);
    // 0.5 from SetVolumeAll times the master 0.5 gives 0.25, which the table maps to -1093.
    EXPECT_EQ(sound->GetBufferVolume(0), -1093);
    EXPECT_EQ(sound->GetBufferVolume(1), -1093);
    EXPECT_FLOAT_EQ(sound->GetVolume(1), 0.5f);

    sound->SetMasterVolume(0.7f);
    // The factors are 0.5 × 1 × 1 and the master is 0.7, so the product is 0.35.
    EXPECT_EQ(sound->GetBufferVolume(0), LinearToAttenuation(0.35f));
    // Each factor is clamped to 0..1; the master volume is kept as given.
    sound->SetVolume(1, 3.0f, 2.0f, -1.0f);
    EXPECT_EQ(sound->GetBufferVolume(1), -10000);
    // GetVolume gives back the first factor after clamping: 0.5 earlier, and now 3 clamped to 1.
    EXPECT_FLOAT_EQ(sound->GetVolume(1), 1.0f);
    sound->SetMasterVolume(2.0f);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 2.0f);
    EXPECT_EQ(sound->GetBufferVolume(1), 0);
    sound->SetVolume(0, std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f);
    EXPECT_EQ(sound->GetBufferVolume(0), -10000);
    // Index 2 is past the two buffers, so -1 comes back.
    EXPECT_FLOAT_EQ(sound->GetVolume(2), -1.0f);
}

TEST_F(SoundTest, PanAndFrequencyFollowTheirScales)
{
    WriteSoundFile("pop.ogg", MakeTone(0.05, 1, 22050, 500, 3000), 1, 22050);
    auto sound = Make("pop.ogg", SoundType::Sound, 2);
    // The sound is made at 22050 Hz, and the buffer keeps that rate until SetFrequency is called.
    EXPECT_EQ(sound->GetBufferFrequency(0), 22050u); // the file's own rate until set

    struct PanCase {
        float pan;
        int32_t expected;
    };
    // Values outside -1..1 (and NaN) are clamped.
    const PanCase pans[] = {{-1.0f, -10000}, {-0.5f, -512}, {0.0f, 0},       {0.5f, 512},
                            {1.0f, 10000},   {1.5f, 10000}, {-7.0f, -10000}, {std::nanf(""), 0}};
    for (const PanCase& c : pans) {
        // The pan scale mirrors the attenuation scale: ±0.5 gives ±512, as a volume of 0.5 gives
        // -512.
        sound->SetPanAll(c.pan);
        EXPECT_EQ(sound->GetBufferPan(0), c.expected) << c.pan;
        EXPECT_EQ(sound->GetBufferPan(1), c.expected) << c.pan;
    }

    struct FrequencyCase {
        float factor;
        uint32_t expected;
    };
    // The factor multiplies 44100, not the file's 22050, and the result is clamped to 100..100000;
    // NaN gives the floor of 100.
    const FrequencyCase frequencies[] = {{0.5f, 22050}, {1.0f, 44100},   {10.0f, 100000},     {0.001f, 100},
                                         {-3.0f, 100},  {1e30f, 100000}, {std::nanf(""), 100}};
    for (const FrequencyCase& c : frequencies) {
        sound->SetFrequency(c.factor);
        EXPECT_EQ(sound->GetBufferFrequency(0), c.expected) << c.factor;
        EXPECT_EQ(sound->GetBufferFrequency(1), c.expected) << c.factor;
    }
}

TEST_F(SoundTest, AStreamStaysContinuousAcrossManyLapsOfItsRing)
{
    // 2 s of stereo: the 131072-byte ring laps about eight times in 6 s.
    struct Case {
        int channels;
        int passFrames;
    };
    // Pass lengths of 1024 and 3001 do not divide the ring or the file, so refills land at
    // changing offsets.
    const Case cases[] = {{2, kPassFrames}, {2, 1024}, {1, 3001}};
    for (const Case& c : cases) {
        WriteSoundFile("music.ogg", MakeTone(2.0, c.channels, 44100, 431, 10000), c.channels, 44100);
        std::vector<int16_t> whole = DecodeSoundFile("music.ogg");
        std::vector<int16_t> reference;
        // The device renders stereo, so a mono file is expected on both sides: each sample is
        // pushed twice.
        for (size_t i = 0; i < whole.size(); i += size_t(c.channels))
            for (int side = 0; side < 2; ++side)
                reference.push_back(whole[i + (c.channels == 2 ? size_t(side) : 0)]);

        auto music = Make("music.ogg", SoundType::Music);
        ASSERT_EQ(music->Play(true), 0);
        std::vector<int16_t> out = Stream(*music, 6 * 44100, c.passFrames);
        EXPECT_EQ(MismatchesAgainstLoop(out, reference), 0) << c.channels << " " << c.passFrames;
        EXPECT_TRUE(music->IsPlaying(0));
        music->StopAll();
    }
}

TEST_F(SoundTest, AStreamThatDoesNotLoopStopsWithinAPassOfItsEndAndRestartsFromTheBeginning)
{
    WriteSoundFile("theme.ogg", MakeTone(1.5, 2, 44100, 431, 10000), 2, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("theme.ogg");
    // 1.5 s of stereo is 66150 frames.
    const int frames = int(whole.size() / 2);
    auto music = Make("theme.ogg", SoundType::Music);
    ASSERT_EQ(music->Play(false), 0);

    std::vector<int16_t> out;
    // The size bound ends the loop even if the stream never stops.
    while (music->IsPlaying(0) && out.size() < whole.size() * 2) {
        std::vector<int16_t> part = Stream(*music, kPassFrames);
        out.insert(out.end(), part.begin(), part.end());
    }
    EXPECT_FALSE(music->IsPlaying(0));
    const int played = int(out.size() / 2);
    EXPECT_LE(played, frames);
    // The stop comes on the pass before the end, so at most two passes of the file go unheard.
    EXPECT_GT(played, frames - 2 * kPassFrames);
    EXPECT_EQ(MismatchesAgainstLoop(out, whole), 0);

    // Stopped, it plays again from the first sample.
    EXPECT_EQ(music->Play(false), 0);
    out = Stream(*music, 44100);
    // 44100 frames of stereo are 88200 samples, and they must match the file from its first
    // sample.
    EXPECT_EQ(std::vector<int16_t>(whole.begin(), whole.begin() + 88200), out);
}

// The pass that stops a stream is the last one before the play cursor would
// reach the end, counting the amount that the pass just consumed: with passes
// of p frames over f frames of audio, the sound stops after
// (ceil(f / p) - 1) × p frames, also when p divides f exactly.
TEST_F(SoundTest, AStreamThatDoesNotLoopStopsOnThePassBeforeItsEnd)
{
    // 1.5 s is 66150 frames, exactly 30 passes of 2205; 1.49 s is 65709 frames, which need 30
    // passes with the last one partial. Both are expected to stop after 29 passes.
    const double lengths[] = {1.5, 1.49};
    for (double seconds : lengths) {
        WriteSoundFile("theme.ogg", MakeTone(seconds, 2, 44100, 431, 10000), 2, 44100);
        const int frames = int(DecodeSoundFile("theme.ogg").size() / 2);
        if (seconds == 1.5) {
            ASSERT_EQ(frames % kPassFrames, 0) << frames;
        }
        auto music = Make("theme.ogg", SoundType::Music);
        ASSERT_EQ(music->Play(false), 0);
        int passes = 0;
        // The cap of 100 passes ends the loop if the stream never stops.
        while (music->IsPlaying(0) && passes < 100) {
            Stream(*music, kPassFrames);
            ++passes;
        }
        const int expectedPasses = (frames + kPassFrames - 1) / kPassFrames - 1;
        EXPECT_EQ(passes, expectedPasses) << seconds << " s, " << frames << " frames";
    }
}

// A pass whose play cursor has not moved since the last pass writes nothing:
// the ring ahead of the cursor still holds what is to come.
TEST_F(SoundTest, APassThatSeesNoProgressLeavesTheRingAlone)
{
    WriteSoundFile("music.ogg", MakeTone(2.0, 2, 44100, 431, 10000), 2, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("music.ogg");
    for (bool loop : {true, false}) {
        auto music = Make("music.ogg", SoundType::Music);
        ASSERT_EQ(music->Play(loop), 0);
        std::vector<int16_t> out;
        for (int pass = 0; pass < 30; ++pass) {
            std::vector<int16_t> part = Stream(*music, kPassFrames);
            out.insert(out.end(), part.begin(), part.end());
            // These extra Update calls come with no rendering in between, so the cursor has not
            // moved, and the output must still match the file.
            music->Update();
            music->Update();
        }
        EXPECT_EQ(MismatchesAgainstLoop(out, whole), 0) << loop;
        EXPECT_TRUE(music->IsPlaying(0)) << loop;
        music->StopAll();
    }
}

TEST_F(SoundTest, AShortLoopingStreamPlaysItsSilenceOnceThenLoopsTheFile)
{
    // 0.3 s is shorter than the ring: the first lap ends in the silence
    // that the load left behind the file.
    WriteSoundFile("birds.ogg", MakeTone(0.3, 2, 44100, 612, 9000), 2, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("birds.ogg");
    // Counted in 16-bit samples: 65536 of them, which is 32768 stereo frames.
    const size_t ringSamples = Sound::kRingBytes / 2;
    auto ambience = Make("birds.ogg", SoundType::Music);
    ASSERT_EQ(ambience->Play(true), 0);
    std::vector<int16_t> out = Stream(*ambience, 3 * 44100);

    std::vector<int16_t> firstLap(out.begin(), out.begin() + ringSamples);
    // 0.3 s of stereo is 26460 samples; the rest of the first lap, 39076 samples, must be zero.
    EXPECT_EQ(whole, std::vector<int16_t>(firstLap.begin(), firstLap.begin() + whole.size()));
    EXPECT_EQ(std::vector<int16_t>(ringSamples - whole.size(), 0),
              std::vector<int16_t>(firstLap.begin() + whole.size(), firstLap.end()));
    std::vector<int16_t> later(out.begin() + ringSamples, out.end());
    // From the second lap on, the file repeats from its first sample.
    EXPECT_EQ(MismatchesAgainstLoop(later, whole), 0);
}

TEST_F(SoundTest, PlayingMusicThatPlaysChangesNothingButTheFade)
{
    WriteSoundFile("music.ogg", MakeTone(1.0, 2, 44100, 431, 10000), 2, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("music.ogg");
    auto music = Make("music.ogg", SoundType::Music);
    ASSERT_EQ(music->Play(true), 0);
    std::vector<int16_t> out = Stream(*music, 4410);
    // A second Play on a stream that is already playing returns -1, and the output goes on
    // unbroken.
    EXPECT_EQ(music->Play(true), -1);
    std::vector<int16_t> more = Stream(*music, 4410);
    out.insert(out.end(), more.begin(), more.end());
    EXPECT_EQ(MismatchesAgainstLoop(out, whole), 0);
}

TEST_F(SoundTest, FadesEndAfterThePassesTheFrameTimeGives)
{
    WriteSoundFile("music.ogg", MakeTone(1.0, 2, 44100, 431, 10000), 2, 44100);
    // Each pass moves the fade by frame time × 25.
    for (double fps : {60.0, 144.0, 333.0}) {
        // At 60 fps a pass moves the fade by 25 / 60 ≈ 0.417, so it reaches 0.417 and 0.833 and is
        // clamped to 1 on pass 3; at 144 fps six passes are needed, and at 333 fps fourteen.
        const int passes = int(std::floor(fps / 25.0)) + 1;
        auto music = Make("music.ogg", SoundType::Music);
        bed.Frame(1.0 / fps);

        ASSERT_EQ(music->PlayFadeIn(true), 0);
        EXPECT_EQ(music->GetBufferVolume(0), -10000);
        for (int pass = 1; pass < passes; ++pass) {
            // 64 frames is enough to count as a pass; only the number of Update calls sets the
            // fade.
            Stream(*music, 64);
            EXPECT_NEAR(music->GetFade(), pass * 25.0 / fps, 1e-4) << fps;
            EXPECT_EQ(music->GetFadeSpeed(), Sound::kFadeIn) << fps;
            EXPECT_EQ(music->GetBufferVolume(0), LinearToAttenuation(music->GetFade())) << fps;
        }
        Stream(*music, 64);
        EXPECT_EQ(music->GetFade(), 1.0f) << fps;
        EXPECT_EQ(music->GetFadeSpeed(), Sound::kNoFade) << fps;
        EXPECT_EQ(music->GetBufferVolume(0), 0) << fps;

        music->FadeOut();
        for (int pass = 1; pass < passes; ++pass) {
            Stream(*music, 64);
            EXPECT_TRUE(music->IsPlaying(0)) << fps;
            EXPECT_NEAR(music->GetFade(), 1.0 - pass * 25.0 / fps, 1e-4) << fps;
        }
        Stream(*music, 64);
        // A fade-out that reaches 0 stops the stream, and the fade speed goes back to kNoFade.
        EXPECT_FALSE(music->IsPlaying(0)) << fps;
        EXPECT_EQ(music->GetFade(), 0.0f) << fps;
        EXPECT_EQ(music->GetFadeSpeed(), Sound::kNoFade) << fps;
    }
}

TEST_F(SoundTest, AMutedStreamIsNeitherFadedNorRefilledNorEnded)
{
    WriteSoundFile("theme.ogg", MakeTone(1.0, 2, 44100, 431, 10000), 2, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("theme.ogg");
    auto music = Make("theme.ogg", SoundType::Music);
    // With master volume 0, Update neither fades, refills nor ends the stream, so the fade stays
    // at 0 and the play never stops.
    music->SetMasterVolume(0.0f);
    bed.Frame(1.0 / 60);
    ASSERT_EQ(music->PlayFadeIn(false), 0);
    Stream(*music, 3 * 44100);
    EXPECT_TRUE(music->IsPlaying(0));
    EXPECT_EQ(music->GetFade(), 0.0f);

    // Heard again, the ring still holds what the load put there.
    music->SetMasterVolume(1.0f);
    music->SetVolumeAll(1.0f, 1.0f, 1.0f);
    uint32_t ringFrames = Sound::kRingBytes / 4;
    // 3 × 44100 = 132300 frames have played, and 132300 mod 32768 = 1228, so the cursor sits at
    // ring frame 1228.
    size_t position = size_t(3 * 44100) % ringFrames;
    std::vector<int16_t> out = bed.audio.Render(100);
    for (size_t i = 0; i < 100; ++i)
        ASSERT_EQ(out[2 * i], whole[2 * ((position + i) % ringFrames)]) << i;
}

TEST_F(SoundTest, ASoundDecodedWholeIsNeverFaded)
{
    WriteSoundFile("pop.ogg", MakeTone(0.5, 1, 44100, 500, 3000), 1, 44100);
    auto sound = Make("pop.ogg", SoundType::Sound);
    bed.Frame(1.0 / 60);
    EXPECT_EQ(sound->PlayFadeIn(false), 0);
    Stream(*sound, 4410);
    // A sound decoded whole starts its fade-in at -10000 and stays there, since Update does not
    // fade it.
    EXPECT_EQ(sound->GetBufferVolume(0), -10000);
    EXPECT_TRUE(sound->IsPlaying(0));
    sound->FadeOut();
    Stream(*sound, 4410);
    // FadeOut does not stop it either.
    EXPECT_TRUE(sound->IsPlaying(0));
}

TEST_F(SoundTest, StopRewindsAStreamAndStopAllEndsEveryPlay)
{
    WriteSoundFile("music.ogg", MakeTone(2.0, 2, 44100, 431, 10000), 2, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("music.ogg");
    auto music = Make("music.ogg", SoundType::Music);
    music->Play(true);
    Stream(*music, 44100);
    music->Stop(0);
    EXPECT_FALSE(music->IsPlaying(0));
    music->Play(true);
    std::vector<int16_t> out = Stream(*music, 44100);
    // Stop rewound the stream, so the replay must match the file from its first sample.
    EXPECT_EQ(MismatchesAgainstLoop(out, whole), 0);

    WriteSoundFile("pop.ogg", MakeTone(0.5, 1, 44100, 500, 3000), 1, 44100);
    auto sound = Make("pop.ogg", SoundType::Sound, 2);
    sound->Play(false);
    sound->Play(false);
    sound->StopAll();
    EXPECT_FALSE(sound->IsPlaying(0));
    EXPECT_FALSE(sound->IsPlaying(1));
    EXPECT_EQ(sound->GetFade(), 0.0f);
    // Stop with an index past the buffers does nothing.
    sound->Stop(7); // out of range: nothing
}

TEST_F(SoundTest, LostBuffersAreRestoredWhenTheSoundIsNextPlayed)
{
    WriteSoundFile("click.ogg", MakeTone(0.1, 2, 44100, 880, 12000), 2, 44100);
    std::vector<int16_t> whole = DecodeSoundFile("click.ogg");
    auto sound = Make("click.ogg", SoundType::Sound, 2);
    bed.audio.LoseBuffers();
    EXPECT_EQ(sound->Play(false), 0);
    std::string log = bed.Log();
    size_t one = log.find("Restore Sound buf01");
    size_t two = log.find("Restore Sound buf02");
    // Each restore is logged, and the log lines must come in this order.
    size_t three = log.find("Restore Sound buf03");
    ASSERT_NE(three, std::string::npos);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    // Restored buffers hold the decoded data again, sample for sample.
    EXPECT_EQ(whole, bed.audio.Render(4410));

    WriteSoundFile("music.ogg", MakeTone(1.0, 2, 44100, 431, 10000), 2, 44100);
    auto music = Make("music.ogg", SoundType::Music);
    bed.audio.LoseBuffers();
    EXPECT_EQ(music->Play(true), 0);
    std::vector<int16_t> out = bed.audio.Render(100);
    // A stream's ring is refilled from the decoder on restore, so the output is not silence.
    EXPECT_NE(std::vector<int16_t>(200, 0), out); // refilled from the decoder
}

TEST_F(SoundTest, ABadFileGivesASilentSound)
{
    WriteTestFile("noise.ogg", std::string(5000, 'x'));
    WriteSoundFile("surround.ogg", MakeTone(0.1, 3, 44100, 440, 5000), 3, 44100);
    // A file with no samples at all.
    WriteSoundFile("empty.ogg", {}, 2, 44100);
    struct Case {
        const char* file;
        SoundType type;
    };
    // Files that do not open, and those the device cannot play (three
    // channels, no samples), are logged.
    const Case cases[] = {{"missing.ogg", SoundType::Sound},
                          {"noise.ogg", SoundType::Sound},
                          {"surround.ogg", SoundType::Sound},
                          {"surround.ogg", SoundType::Music},
                          {"empty.ogg", SoundType::Sound}};
    for (const Case& c : cases) {
        // Log text written before this case is skipped when searching, so only this case's own log
        // line can match.
        std::string before = bed.Log();
        CapturedStderr err;
        auto sound = Make(c.file, c.type);
        EXPECT_TRUE(sound->IsSilent()) << c.file;
        // The bad file is reported on stderr exactly once.
        EXPECT_EQ(err.CountLinesWith(std::string("sound file is bad: ") + c.file), 1) << c.file;
        EXPECT_NE(bed.Log().find(std::string("sound file is bad: ") + c.file, before.size()), std::string::npos)
            << c.file << " " << static_cast<int>(c.type);
        EXPECT_EQ(sound->Play(false), -1);
        EXPECT_EQ(sound->PlayFadeIn(true), -1);
        // Silent for its whole life: its plays are not dropped for want of a buffer.
        EXPECT_EQ(sound->GetPlaysDropped(), 0u);
        EXPECT_FALSE(sound->IsPlaying(0));
        EXPECT_FLOAT_EQ(sound->GetVolume(0), -1.0f);
        // Every call on a silent sound must return without effect.
        sound->StopAll();
        sound->SetPanAll(1.0f);
        sound->SetFrequency(2.0f);
        sound->Update();
    }
    EXPECT_NE(bed.Log().find("File not load: missing.ogg"), std::string::npos);

    // A Sound made without a device is silent as well.
    auto noDevice = std::make_unique<Sound>(nullptr, "click.ogg", SoundType::Sound, 1);
    EXPECT_TRUE(noDevice->IsSilent());
    EXPECT_EQ(noDevice->Play(false), -1);
}

TEST_F(SoundTest, ASoundKeepsTheBuffersThatCouldBeMade)
{
    WriteSoundFile("pop.ogg", MakeTone(0.05, 1, 44100, 500, 3000), 1, 44100);
    // Allows one duplicate buffer, so a cache of 3 gets the first buffer plus one copy: 2 buffers.
    device->Faults().duplicatesLeft = 1;
    auto sound = Make("pop.ogg", SoundType::Sound, 3);
    EXPECT_EQ(sound->GetBufferCount(), 2);
    EXPECT_EQ(sound->Play(false), 0);
    EXPECT_EQ(sound->Play(false), 1);
    EXPECT_EQ(sound->Play(false), -1);

    // A device that refuses the first buffer leaves the sound silent, and says so.
    device->Faults().secondaryBuffer = true;
    auto none = Make("pop.ogg", SoundType::Sound, 3);
    EXPECT_TRUE(none->IsSilent());
    EXPECT_NE(bed.Log().find("sound buffer refused: pop.ogg"), std::string::npos);
    EXPECT_EQ(bed.Log().find("sound file is bad"), std::string::npos);
}

TEST_F(SoundTest, ASoundIsAsLongAsItsDataHoldsWhateverItsLastPageClaims)
{
    std::vector<int16_t> whole = WriteClaimingSoundFile("honest.ogg", "claims.ogg");
    // 264600 samples are 132300 stereo frames, which is 3 s.
    ASSERT_EQ(whole.size(), 264600u);
    // Without the honest end the decoder gives the last block whole: a
    // little more than the honest file, and never the claim.
    const int frames = 132300 + 2048;

    auto sound = Make("claims.ogg", SoundType::Sound);
    ASSERT_FALSE(sound->IsSilent());
    EXPECT_EQ(sound->Play(false), 0);
    std::vector<int16_t> out = bed.audio.Render(frames);
    EXPECT_EQ(whole, std::vector<int16_t>(out.begin(), out.begin() + 264600));
    EXPECT_FALSE(sound->IsPlaying(0));

    // Streamed without looping, it ends with its data as well.
    auto music = Make("claims.ogg", SoundType::Music);
    ASSERT_EQ(music->Play(false), 0);
    // Two extra passes leave room for the stream to stop after the end of its data.
    out = Stream(*music, frames + 2 * kPassFrames);
    EXPECT_FALSE(music->IsPlaying(0));
    EXPECT_EQ(whole, std::vector<int16_t>(out.begin(), out.begin() + 264600));
}
