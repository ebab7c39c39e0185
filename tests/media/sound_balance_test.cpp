// The balance of the game's sounds as a player hears them at the volumes of
// a fresh settings file: the effects share one loudness, none sits under the
// music, and a busy moment on the board stays under full scale. Measured on
// what the engine's mixer puts out, from the data directory the build wrote.
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "engine/Sound/OggStream.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/save/SaveFiles.h"
#include "support/SoundTestBed.h"
#include "tools/soundgen/Loudness.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";
constexpr int kRate = 44100;
constexpr int kPassFrames = kRate / 20;  // the streaming thread refills every 50 ms
constexpr int kStepFrames = kRate / 100; // sounds start on 10 ms steps in the busy mix

// What plays under the board: its music and the worlds' ambiences.
const char* const kBoardMusic[] = {"music1", "music2", "music3", "time_warning_music"};
const char* const kBoardAmbience[] = {"rain", "wind", "birds", "night", "water", "vashkel", "mwin"};

struct Listed {
    std::string name, file;
    SoundType type = SoundType::Sound;
};

// Every sound of the engine's and the game's lists, read as the manager reads them.
std::vector<Listed> ListedSounds()
{
    std::vector<Listed> all;
    for (const auto& [file, table] : {std::pair{"audiolist.audio", "audiolist"}, {"audiolist1.audio", "audiolist1"}}) {
        LuaScript script;
        EXPECT_EQ(script.DoFile(file, true), 0) << file;
        ForEachElement(script.GetGlobal(table), [&](const LuaObject& e) {
            LuaObject type = e.GetField("Type");
            all.push_back({e.GetField("Name").ToString(), e.GetField("File").ToString(),
                           type.IsNumber() && type.ToNumber() == 1 ? SoundType::Music : SoundType::Sound});
        });
    }
    return all;
}

double SecondsOf(const std::string& file)
{
    OggStream stream;
    if (!stream.Open(file))
        return 0.0;
    const auto& format = stream.GetFormat();
    return double(stream.GetTotalBytes()) / format.blockAlign / format.samplesPerSec;
}

// The game's sound lists on the in-memory device, at the default volumes.
class DefaultMix {
public:
    DefaultMix()
    {
        mBed.files.AddDirectory(kMedia);
        mManager = std::make_unique<SoundManager>(nullptr); // reads "audiolist.audio" itself
        mManager->LoadAudioList("audiolist1.audio", "audiolist1");
        GameSettings fresh;
        mManager->SetVolume(fresh.mMusicVolume, SoundType::Music);
        mManager->SetVolume(fresh.mSoundVolume, SoundType::Sound);
    }

    Sound* Get(const std::string& name)
    {
        Sound* sound = mManager->GetByName(name, false);
        EXPECT_TRUE(sound && !sound->IsSilent()) << name;
        return sound && !sound->IsSilent() ? sound : nullptr;
    }

    // Renders `frames` of output, refilling the streams every 50 ms of it as
    // the streaming thread does; `at(frame)` may start sounds before any frame.
    template <typename At>
    soundgen::Buffer Render(size_t frames, const std::vector<Sound*>& streams, At at)
    {
        soundgen::Buffer out(2, frames);
        std::vector<int16_t> block(2 * kPassFrames);
        for (size_t done = 0; done < frames;) {
            at(done);
            // Up to the next pass, or one frame when a sound may start on the next.
            int n = static_cast<int>(std::min<size_t>(frames - done, kPassFrames - done % kPassFrames));
            n = mStepFrames ? std::min(n, mStepFrames) : n;
            mBed.audio.Render(block.data(), n);
            for (int i = 0; i < n; ++i) {
                out.Channel(0)[done + i] = block[2 * i] / 32768.0f;
                out.Channel(1)[done + i] = block[2 * i + 1] / 32768.0f;
            }
            done += n;
            if (done % kPassFrames == 0)
                for (Sound* stream : streams)
                    stream->Update();
        }
        return out;
    }

    // Frames per render step between pass ends: small enough to start sounds on time.
    int mStepFrames = 0;

private:
    SoundTestBed mBed;
    std::unique_ptr<SoundManager> mManager;
};

} // namespace

TEST(SoundBalance, EffectsShareOneLoudnessAboveTheMusic)
{
    DefaultMix mix;
    std::map<std::string, double> effects;
    double music = -100.0;
    std::string loudestMusic;
    for (const Listed& s : ListedSounds()) {
        Sound* sound = mix.Get(s.name);
        if (!sound)
            continue;
        size_t frames = static_cast<size_t>(SecondsOf(s.file) * kRate);
        if (s.type == SoundType::Music) {
            sound->Play(true);
            double mean = soundgen::MeanLoudness(mix.Render(frames, {sound}, [](size_t) {}));
            sound->StopAll();
            if (mean > music) {
                music = mean;
                loudestMusic = s.name;
            }
        } else {
            ASSERT_GE(sound->Play(false), 0) << s.name;
            effects[s.name] = soundgen::MomentaryLoudness(mix.Render(frames, {}, [](size_t) {}));
            sound->StopAll();
        }
    }
    ASSERT_GE(effects.size(), 80u);
    auto [quietest, loudest] = std::minmax_element(effects.begin(), effects.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
    // One loudness, give or take what the encoding moves.
    EXPECT_LE(loudest->second - quietest->second, 2.0)
        << quietest->first << " at " << quietest->second << " LUFS, " << loudest->first << " at " << loudest->second;
    // Every effect stands clearly above the loudest music or ambience bed.
    EXPECT_GE(quietest->second, music + 2.0)
        << quietest->first << " at " << quietest->second << " LUFS under " << loudestMusic << " at " << music;
    RecordProperty("effects_lufs_min", std::to_string(quietest->second));
    RecordProperty("effects_lufs_max", std::to_string(loudest->second));
    RecordProperty("music_lufs_max", std::to_string(music));
}

// Each ambience of the board under one of its musics in turn (every music
// and every ambience plays), for a whole lap of the music. Every 1.2 s a clear brings a blast and a combo (each in turn) and three
// figures land together, at offsets from the clear that vary from burst to
// burst, so the bursts meet the music's loud and quiet moments alike.
TEST(SoundBalance, ABusyMomentOnTheBoardStaysUnderFullScale)
{
    DefaultMix mix;
    mix.mStepFrames = kStepFrames;
    const size_t burstFrames = 120 * kStepFrames;
    const char* const blasts[] = {"blast", "blast1", "blast2"};
    const double pieceOffsets[] = {0.0, 0.01, 0.03, 0.06, 0.1, 0.2, 0.35};
    Sound* piece = mix.Get("piece");
    ASSERT_NE(piece, nullptr);
    std::map<std::string, double> lengths;
    for (const Listed& s : ListedSounds())
        lengths[s.name] = SecondsOf(s.file);
    double worst = 0.0;
    std::string worstPair;
    for (size_t pair = 0; pair < std::size(kBoardAmbience); ++pair) {
        const char* musicName = kBoardMusic[pair % std::size(kBoardMusic)];
        const char* ambienceName = kBoardAmbience[pair];
        SCOPED_TRACE(std::string(musicName) + " with " + ambienceName);
        Sound* music = mix.Get(musicName);
        Sound* ambience = mix.Get(ambienceName);
        ASSERT_TRUE(music && ambience);
        std::vector<Sound*> started;
        auto start = [&](Sound* sound) {
            ASSERT_NE(sound, nullptr);
            EXPECT_GE(sound->Play(false), 0) << "no free buffer";
            started.push_back(sound);
        };
        music->Play(true);
        ambience->Play(true);
        size_t frames = static_cast<size_t>(lengths[musicName] * kRate);
        soundgen::Buffer out = mix.Render(frames, {music, ambience}, [&](size_t frame) {
            size_t burst = frame / burstFrames, into = frame % burstFrames;
            if (frame + 3 * kRate > frames)
                return;
            if (into == 0) {
                start(mix.Get(blasts[burst % 3]));
                start(mix.Get("combo" + std::to_string(burst % 8 + 1)));
            }
            if (into == static_cast<size_t>(pieceOffsets[burst % 7] * kRate) / kStepFrames * kStepFrames)
                for (int i = 0; i < 3; ++i)
                    start(piece);
        });
        for (Sound* sound : started)
            sound->StopAll();
        music->StopAll();
        ambience->StopAll();
        double peak = out.Peak();
        if (peak > worst) {
            worst = peak;
            worstPair = std::string(musicName) + " with " + ambienceName;
        }
    }
    // Under full scale with a decibel to spare: the mixer clips at full scale.
    double peakDb = 20.0 * std::log10(std::max(worst, 1e-9));
    EXPECT_LT(peakDb, -1.0) << "peak " << peakDb << " dBFS under " << worstPair;
    RecordProperty("busy_peak_dbfs", std::to_string(peakDb));
}
