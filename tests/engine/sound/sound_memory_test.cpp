#include "engine/Sound/Sound.h"
#include "platform/audio/AudioBuffer.h"
#include "platform/audio/AudioDevice.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

namespace {

// Lets the process map at most `extra` bytes more than it has mapped now.
bool LimitMemoryTo(size_t extra)
{
    unsigned long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return false;
    bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    if (!read)
        return false;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = pages * 4096ul + extra;
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

constexpr size_t kMegabyte = size_t(1) << 20;

int RefuseWhatDoesNotFit()
{
    SoundTestBed bed;
    std::unique_ptr<platform::AudioDevice> device = bed.audio.CreateDevice();
    if (!LimitMemoryTo(96 * kMegabyte))
        return 2;
    platform::AudioFormat format = platform::Pcm16Format(2, 44100);
    platform::AudioBufferDesc desc;
    desc.format = &format;

    desc.bytes = 200 * kMegabyte;
    platform::AudioResult result = platform::kAudioOk;
    if (device->CreateSoundBuffer(desc, &result) || result != platform::kAudioOutOfMemory)
        return 3;

    // A buffer that fits, whose whole-buffer write block does not.
    desc.bytes = 64 * kMegabyte;
    std::unique_ptr<platform::AudioBuffer> buffer = device->CreateSoundBuffer(desc, &result);
    if (!buffer || result != platform::kAudioOk)
        return 4;
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0, secondBytes = 0;
    if (buffer->Lock(0, desc.bytes, &first, &firstBytes, &second, &secondBytes) || first)
        return 5;
    // Small writes still go through.
    if (!buffer->Lock(0, 4096, &first, &firstBytes, &second, &secondBytes) ||
        !buffer->Unlock(first, firstBytes, second, secondBytes))
        return 6;
    return 0;
}

int LoadACraftedClaim()
{
    SoundTestBed bed;
    std::unique_ptr<platform::AudioDevice> device = bed.audio.CreateDevice();
    WriteClaimingSoundFile("honest.ogg", "claims.ogg");
    if (!LimitMemoryTo(96 * kMegabyte))
        return 2;
    Sound sound(device.get(), "claims.ogg", SoundType::Sound, 2);
    if (sound.IsSilent() || sound.Play(false) != 0 || sound.Play(false) != 1)
        return 3;
    bed.audio.Render(132300 + 2048);
    if (sound.IsPlaying(0) || sound.IsPlaying(1))
        return 4; // the claim's silence
    return 0;
}

int LoadASoundTooBigForMemory()
{
    SoundTestBed bed;
    std::unique_ptr<platform::AudioDevice> device = bed.audio.CreateDevice();
    // Twenty seconds of stereo hum: a small file, 3.5 MB of samples.
    WriteSoundFile("hum.ogg", MakeTone(20, 2, 44100, 50, 3000), 2, 44100);
    if (!LimitMemoryTo(3 * kMegabyte))
        return 2;
    Sound sound(device.get(), "hum.ogg", SoundType::Sound, 1);
    if (!sound.IsSilent() || sound.Play(false) != -1)
        return 3;
    if (bed.Log().find("not enough memory for sound: hum.ogg") == std::string::npos)
        return 4;
    return 0;
}

} // namespace

// Each case runs in a child process of its own under a limit on its memory,
// as on a machine that is short of it; the child's exit code names the first
// check that failed.
class SoundMemoryDeathTest : public testing::Test {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        GTEST_SKIP() << "a sanitizer's shadow memory does not fit under a memory limit";
#endif
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(SoundMemoryDeathTest, BuffersThatDoNotFitAreRefusedWithoutEndingTheProgram)
{
    EXPECT_EXIT(std::_Exit(RefuseWhatDoesNotFit()), testing::ExitedWithCode(0), "");
}

TEST_F(SoundMemoryDeathTest, AFileThatClaimsMillionsOfSamplesLoadsWhatItHolds)
{
    EXPECT_EXIT(std::_Exit(LoadACraftedClaim()), testing::ExitedWithCode(0), "");
}

TEST_F(SoundMemoryDeathTest, ASoundWithoutMemoryForItsDataIsSilentAndLogged)
{
    EXPECT_EXIT(std::_Exit(LoadASoundTooBigForMemory()), testing::ExitedWithCode(0), "");
}
