// CPU time of the sound code per second of audio: the mixer, the decoder
// and the streaming thread's refills, on the in-memory audio device.
#include "engine/App/TimerManager.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/fake/FakeAudioSystem.h"
#include "support/VorbisEncoder.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace {

// One pass of the streaming thread per 50 ms of audio.
constexpr int kPassFrames = 2205;
constexpr int kPassesPerSecond = 20;

void WriteFile(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// A folder of its own with the test sounds, and the managers the sounds use.
class SoundBench {
public:
    SoundBench()
    {
        char pattern[] = "/tmp/orvanthe-bench-XXXXXX";
        mFolder = mkdtemp(pattern);
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(mFolder);
        WriteFile("click.ogg", EncodeOggVorbis(MakeTone(0.15, 1, 44100, 900, 9000), 1, 44100));
        WriteFile("piece.ogg", EncodeOggVorbis(MakeTone(0.25, 1, 44100, 600, 9000), 1, 44100));
        WriteFile("bonus.ogg", EncodeOggVorbis(MakeTone(0.4, 2, 44100, 750, 9000), 2, 44100));
        WriteFile("music.ogg", EncodeOggVorbis(MakeTone(8.0, 2, 44100, 220, 9000), 2, 44100));
        WriteFile("rain.ogg", EncodeOggVorbis(MakeTone(5.0, 2, 44100, 110, 6000), 2, 44100));
        mLog = std::make_unique<LogManager>(0);
        mFiles = std::make_unique<FileSysManager>();
        mTimer = std::make_unique<TimerManager>();
        platform::SetAudioSystem(&mAudio);
        mDevice = mAudio.CreateDevice();
    }
    ~SoundBench()
    {
        mDevice.reset();
        platform::SetAudioSystem(nullptr);
        std::filesystem::current_path(mPrevious);
        std::filesystem::remove_all(mFolder);
    }

    platform::FakeAudioSystem mAudio;
    std::unique_ptr<platform::AudioDevice> mDevice;

private:
    std::filesystem::path mFolder;
    std::filesystem::path mPrevious;
    std::unique_ptr<LogManager> mLog;
    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<TimerManager> mTimer;
};

// Three short voices played again whenever they end, and two looping
// streams refilled every 50 ms: one iteration is one second of audio.
void BM_ThreeVoicesTwoStreams(benchmark::State& state)
{
    SoundBench bench;
    platform::AudioDevice* device = bench.mDevice.get();
    std::vector<std::unique_ptr<Sound>> voices;
    for (const char* file : {"click.ogg", "piece.ogg", "bonus.ogg"})
        voices.push_back(std::make_unique<Sound>(device, file, SoundType::Sound, 2));
    Sound music(device, "music.ogg", SoundType::Music, 1);
    Sound rain(device, "rain.ogg", SoundType::Music, 1);
    music.Play(true);
    rain.Play(true);
    std::vector<int16_t> out(2 * kPassFrames);

    for (auto _ : state) {
        for (int pass = 0; pass < kPassesPerSecond; ++pass) {
            for (auto& voice : voices)
                if (!voice->IsPlaying(0))
                    voice->Play(false);
            bench.mAudio.Render(out.data(), kPassFrames);
            music.Update();
            rain.Update();
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["audio_s_per_cpu_s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ThreeVoicesTwoStreams)->Unit(benchmark::kMillisecond);

// The mixer alone: five buffers already decoded, one second of output.
void BM_MixFiveBuffers(benchmark::State& state)
{
    SoundBench bench;
    platform::AudioDevice* device = bench.mDevice.get();
    std::vector<std::unique_ptr<Sound>> sounds;
    for (const char* file : {"click.ogg", "piece.ogg", "bonus.ogg", "music.ogg", "rain.ogg"})
        sounds.push_back(std::make_unique<Sound>(device, file, SoundType::Sound, 1));
    for (auto& sound : sounds)
        sound->Play(true);
    std::vector<int16_t> out(2 * kPassFrames);
    for (auto _ : state) {
        for (int pass = 0; pass < kPassesPerSecond; ++pass) {
            bench.mAudio.Render(out.data(), kPassFrames);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["audio_s_per_cpu_s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixFiveBuffers)->Unit(benchmark::kMillisecond);

// The decoder alone: one second of a stereo stream refilled in 50 ms steps.
void BM_DecodeOneStream(benchmark::State& state)
{
    SoundBench bench;
    Sound music(bench.mDevice.get(), "music.ogg", SoundType::Music, 1);
    music.Play(true);
    std::vector<int16_t> out(2 * kPassFrames);
    for (auto _ : state) {
        for (int pass = 0; pass < kPassesPerSecond; ++pass) {
            // Moves the play cursor without mixing the other sounds.
            bench.mAudio.Render(out.data(), kPassFrames);
            music.Update();
        }
    }
    state.counters["audio_s_per_cpu_s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeOneStream)->Unit(benchmark::kMillisecond);

// How long fades take on the streaming thread while the main thread runs
// frames at a given rate: the fade moves by the frame time × 25 per pass.
// Reports the fade-in and fade-out times and the frame rate reached.
void BM_FadeTimes(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const double fps = static_cast<double>(state.range(0));
    SoundBench bench;
    WriteFile("audiolist.audio", "audiolist = { {Name=\"music1\", File=\"music.ogg\", Type=1} }");
    SoundManager manager(nullptr);
    manager.SetVolume(1.0f, SoundType::Music);
    Sound* music = manager.GetByName("music1", false);
    TimerManager* timer = TimerManager::GetSingleton();
    timer->Start();
    const auto frame = std::chrono::duration<double>(1.0 / fps);
    double fadeIn = 0, fadeOut = 0, frames = 0, seconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto next = start;
        auto step = [&] {
            next += std::chrono::duration_cast<Clock::duration>(frame);
            std::this_thread::sleep_until(next);
            timer->Update();
            ++frames;
        };
        music->PlayFadeIn(true);
        while (music->GetFade() < 1.0f)
            step();
        auto in = Clock::now();
        music->FadeOut();
        while (music->IsPlaying(0))
            step();
        auto out = Clock::now();
        fadeIn += std::chrono::duration<double>(in - start).count();
        fadeOut += std::chrono::duration<double>(out - in).count();
        seconds += std::chrono::duration<double>(out - start).count();
        state.SetIterationTime(std::chrono::duration<double>(out - start).count());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["fade_in_ms"] = 1000.0 * fadeIn / runs;
    state.counters["fade_out_ms"] = 1000.0 * fadeOut / runs;
    state.counters["frames_per_s"] = frames / seconds;
}
BENCHMARK(BM_FadeTimes)
    ->Arg(30)
    ->Arg(60)
    ->Arg(144)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
