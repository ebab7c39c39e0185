// The streaming thread against the main thread and the output's own thread,
// built with ThreadSanitizer: any unguarded access between them fails the run.
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/BackgroundThreads.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Renders the memory device at about real time on a thread of its own, as
// the system's audio callback would.
class OutputThread {
public:
    explicit OutputThread(platform::FakeAudioSystem& audio)
        : mThread([this, &audio] {
              std::vector<int16_t> block(2 * 1024);
              while (!mStop) {
                  audio.Render(block.data(), 1024);
                  {
                      std::lock_guard<std::mutex> lock(mMutex);
                      mOut.insert(mOut.end(), block.begin(), block.end());
                  }
                  std::this_thread::sleep_for(23ms);
              }
          })
    {
    }
    ~OutputThread() { Stop(); }

    void Stop()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
    }
    std::vector<int16_t> Output()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mOut;
    }

private:
    std::atomic<bool> mStop{false};
    std::mutex mMutex;
    std::vector<int16_t> mOut;
    std::thread mThread;
};

} // namespace

TEST(SoundThreadTest, StreamsFadesAndShutsDownBesideTheMainAndOutputThreads)
{
    SoundTestBed bed;
    WriteSoundFile("music.ogg", MakeTone(1.0, 2, 44100, 431, 10000), 2, 44100);
    WriteSoundFile("pop.ogg", MakeTone(0.05, 1, 44100, 500, 3000), 1, 44100);
    WriteTestFile("audiolist.audio", R"(
audiolist = {
  {Name="music1", File="music.ogg", Type=1},
  {Name="rain", File="music.ogg", Type=1, Volume=0.5},
  {Name="click", File="pop.ogg", Cache=3},
})");
    SoundManager manager(nullptr);
    ASSERT_TRUE(manager.IsStreaming());
    manager.SetVolume(1.0f, SoundType::Music);
    manager.SetVolume(1.0f, SoundType::Sound);
    Sound* music = manager.GetByName("music1", false);
    Sound* rain = manager.GetByName("rain", false);
    Sound* click = manager.GetByName("click", false);

    OutputThread output(bed.audio);
    ASSERT_EQ(music->Play(true), 0);
    // 2 s of the main thread's frames while the other two threads run.
    for (int frame = 0; frame < 120; ++frame) {
        bed.Frame(1.0 / 60);
        if (frame == 10)
            rain->PlayFadeIn(true);
        if (frame == 60)
            rain->FadeOut();
        if (frame % 7 == 0)
            click->Play(false);
        manager.SetVolume(frame % 2 ? 1.0f : 0.9f, SoundType::Sound);
        std::this_thread::sleep_for(16ms);
    }
    // The fade-out of "rain" ends on the streaming thread (a few passes).
    for (int i = 0; i < 1000 && rain->IsPlaying(0); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(rain->IsPlaying(0));
    EXPECT_TRUE(music->IsPlaying(0));

    manager.Shutdown();
    EXPECT_FALSE(manager.IsStreaming());
    output.Stop();
    EXPECT_GT(output.Output().size(), 44100u);
}

TEST(SoundThreadTest, AStreamRefilledByTheThreadPlaysWithoutAGap)
{
    SoundTestBed bed;
    WriteSoundFile("music.ogg", MakeTone(1.0, 2, 44100, 431, 10000), 2, 44100);
    WriteTestFile("audiolist.audio", R"(audiolist = { {Name="music1", File="music.ogg", Type=1} })");
    std::vector<int16_t> whole = DecodeSoundFile("music.ogg");
    SoundManager manager(nullptr);
    manager.SetVolume(1.0f, SoundType::Music);
    Sound* music = manager.GetByName("music1", false);
    ASSERT_EQ(music->Play(true), 0);
    {
        // More than three laps of the ring, however slowly the machine runs.
        const size_t wanted = 3 * Sound::kRingBytes / 2 + 44100;
        OutputThread output(bed.audio);
        for (int i = 0; i < 2000 && output.Output().size() < wanted; ++i)
            std::this_thread::sleep_for(10ms);
        output.Stop();
        std::vector<int16_t> out = output.Output();
        ASSERT_GE(out.size(), wanted);
        int mismatches = 0;
        for (size_t i = 0; i < out.size(); ++i)
            mismatches += out[i] != whole[i % whole.size()];
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(SoundThreadTest, TheSdlOutputRunsBesideTheStreamingThread)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogManager log(kLogFile);
    FileSysManager files;
    TimerManager timer;
    WriteSoundFile("music.ogg", MakeTone(1.0, 2, 44100, 431, 10000), 2, 44100);
    WriteTestFile("audiolist.audio", R"(audiolist = { {Name="music1", File="music.ogg", Type=1} })");
    SoundManager manager(nullptr);
    ASSERT_TRUE(manager.IsStreaming());
    manager.SetVolume(1.0f, SoundType::Music);
    Sound* music = manager.GetByName("music1", false);
    ASSERT_EQ(music->PlayFadeIn(true), 0);
    std::this_thread::sleep_for(300ms);
    music->FadeOut();
    std::this_thread::sleep_for(100ms);
    manager.Shutdown();
    EXPECT_FALSE(manager.IsStreaming());
}

TEST(SoundThreadTest, AListDecodedInTheBackgroundBesideTheStreamingThreadAndTheFrames)
{
    SoundTestBed bed;
    WriteSoundFile("music.ogg", MakeTone(1.0, 2, 44100, 431, 10000), 2, 44100);
    WriteSoundFile("pop.ogg", MakeTone(0.3, 1, 44100, 500, 3000), 1, 44100);
    WriteTestFile("audiolist.audio", R"(audiolist = { {Name="music1", File="music.ogg", Type=1} })");
    std::string list = "game = {\n";
    for (int i = 0; i < 24; ++i)
        list += "  {Name=\"s" + std::to_string(i) + "\", " +
                (i % 3 ? "File=\"pop.ogg\"" : "File=\"music.ogg\", Type=1") + "},\n";
    WriteTestFile("game.audio", list + "}");
    // Begun, then loaded at its place; or named to load later, begun in a
    // frame and made at the first look-up, its volume set meanwhile.
    for (bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "deferred" : "begun");
        SoundManager manager(nullptr);
        manager.SetVolume(1.0f, SoundType::Music);
        manager.SetVolume(1.0f, SoundType::Sound);
        OutputThread output(bed.audio);
        ASSERT_EQ(manager.GetByName("music1", false)->Play(true), 0);

        // The list decodes while the main thread runs frames, then the main
        // thread takes up what is left and makes the sounds.
        if (deferred)
            manager.DeferAudioList("game.audio", "game");
        else
            manager.BeginAudioList("game.audio", "game");
        for (int frame = 0; frame < 5; ++frame) {
            bed.Frame(1.0 / 60);
            BackgroundThreads::Total(); // as the frame pacer reads it, while the list's threads work
            if (deferred && frame == 1) {
                manager.SetVolume(0.8f, SoundType::Music);
                manager.BeginDeferred();
            }
            std::this_thread::sleep_for(16ms);
        }
        if (!deferred)
            manager.LoadAudioList("game.audio", "game");
        for (int frame = 0; frame < 30; ++frame) {
            bed.Frame(1.0 / 60);
            manager.GetByName("s" + std::to_string(frame % 24), false)->Play(false);
            std::this_thread::sleep_for(16ms);
        }
        ASSERT_EQ(manager.GetSoundCount(), 25u);
        EXPECT_EQ(manager.GetStreamCount(), 9u);
        manager.Shutdown();
        output.Stop();
        EXPECT_GT(output.Output().size(), 0u);
    }
}
