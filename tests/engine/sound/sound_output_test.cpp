#include "engine/App/TimerManager.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// A played sound goes all the way out through SDL: the disk driver writes
// what the device plays to a file, in real time.
TEST(SoundOutputTest, APlayedSoundReachesTheSdlOutput)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "output.raw", 1);
    LogManager log(kLogFile);
    FileSysManager files;
    TimerManager timer;
    // 0.3 s of a loud tone, panned full right.
    WriteSoundFile("beep.ogg", MakeTone(0.3, 1, 44100, 1000, 16000), 1, 44100);
    WriteTestFile("audiolist.audio", R"(audiolist = { {Name="beep", File="beep.ogg", Pan=1} })");
    {
        SoundManager manager(nullptr);
        ASSERT_NE(manager.GetDevice(), nullptr) << ReadTestFile("log.log");
        manager.SetVolume(1.0f, SoundType::Sound);
        Sound* beep = manager.GetByName("beep", false);
        ASSERT_NE(beep, nullptr);
        ASSERT_EQ(beep->Play(false), 0);
        for (int i = 0; i < 500 && beep->IsPlaying(0); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(beep->IsPlaying(0));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");

    std::string raw = ReadTestFile("output.raw");
    std::vector<int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    int leftPeak = 0, rightPeak = 0, loudFrames = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        leftPeak = std::max(leftPeak, std::abs(int(samples[i])));
        rightPeak = std::max(rightPeak, std::abs(int(samples[i + 1])));
        loudFrames += std::abs(int(samples[i + 1])) > 1000;
    }
    EXPECT_LT(leftPeak, 50);
    EXPECT_GT(rightPeak, 14000);
    // About 0.3 s of the tone (a sine is loud for ~96 % of its samples).
    EXPECT_GT(loudFrames, 44100 * 0.3 * 0.9);
    EXPECT_LT(loudFrames, 44100 * 0.3 * 1.01);
}
