// The five worlds' scenes played stage by stage to their finales on the
// shipped media and sounds, mixed by the real mixer on the in-memory audio
// device in step with the frames: every play that a scene asks for starts.
// A sound asked for again while all of its voices still play is dropped and
// never heard; its entry in the sound list needs more voices ("Cache").
#include "engine/Particle/ParticleManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameGlobals.h"
#include "game/scenes/Scene.h"
#include "game/scenes/WorldScenes.h"
#include "game/screens/MapScreen.h"
#include "support/GuiHarness.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kRate = 44100;
// Long enough for every stage's piece of the story to play out: the longest
// waits on a clip or an effect for 20 seconds at most.
constexpr float kStageSeconds = 22.0f;
// A level played between the click that ends a stage's piece and the next win.
constexpr float kLevelSeconds = 3.0f;
constexpr float kLongestFinale = 60.0f;

struct Plays {
    unsigned started = 0;
    unsigned dropped = 0;
};

class SceneSounds : public testing::Test {
protected:
    SceneSounds()
    {
        h.files.AddDirectory(kMedia);
        ResetGameGlobals();
        sounds = std::make_unique<SoundManager>(&h.platform.window);
        sounds->LoadAudioList("audiolist1.audio", "audiolist1");
        // The names of the game's sounds, as its list gives them.
        LuaScript list;
        list.DoFile("audiolist1.audio", true);
        ForEachValue(list.GetGlobal("audiolist1"), [&](const LuaObject& entry) {
            if (entry.IsTable() && entry.GetField("Name").IsString())
                names.push_back(entry.GetField("Name").ToString());
        });
    }
    ~SceneSounds() override
    {
        // The map made the world-5 scene it borrows.
        for (unsigned i = 0; i < gScenes.mUsed; ++i) {
            delete gScenes.mBuffer[i];
            gScenes.mBuffer[i] = nullptr;
        }
        gScenes.Free();
        particles.reset();
        sounds.reset();
        ResetGameGlobals();
    }

    // Each sound's plays so far.
    std::map<std::string, Plays> Count() const
    {
        std::map<std::string, Plays> plays;
        for (const std::string& name : names)
            if (Sound* sound = sounds->GetByName(name, false))
                plays[name] = {sound->GetPlaysStarted(), sound->GetPlaysDropped()};
        return plays;
    }
    // One frame of the scene, and as much sound as the frame lasts.
    void Frame(Scene& scene)
    {
        scene.Update(kFrame);
        Mix();
    }
    void Mix()
    {
        mAudioDue += kFrame * kRate;
        const int frames = static_cast<int>(mAudioDue);
        mAudioDue -= static_cast<float>(frames);
        h.platform.audio.Render(mMix.data(), frames);
    }
    void Run(Scene& scene, float seconds)
    {
        for (float t = 0.0f; t < seconds; t += kFrame)
            Frame(scene);
    }
    // The world's scene, won level after level: each stage's piece plays out
    // and is ended by the click that starts the next level; the finale
    // plays until the game may leave. The plays of each sound meanwhile.
    std::map<std::string, Plays> PlayWorld(int world, int finale)
    {
        const std::map<std::string, Plays> before = Count();
        std::unique_ptr<Scene> scene(NewWorldScene(world));
        scene->Load();
        for (int stage = 0; stage < finale; ++stage) {
            scene->SetStage(stage);
            Run(*scene, kStageSeconds);
            scene->Finish();
            Run(*scene, kLevelSeconds);
        }
        scene->SetStage(finale);
        for (float t = 0.0f; t < kLongestFinale && scene->IsBusy(); t += kFrame)
            Frame(*scene);
        EXPECT_FALSE(scene->IsBusy()) << "world " << world << "'s finale never ends";
        Run(*scene, kLevelSeconds);
        return Since(before);
    }
    std::map<std::string, Plays> Since(const std::map<std::string, Plays>& before) const
    {
        std::map<std::string, Plays> plays = Count();
        for (auto& [name, count] : plays) {
            count.started -= before.at(name).started;
            count.dropped -= before.at(name).dropped;
        }
        return plays;
    }

    // With the GUI, fonts and input that the cave's book and the map's windows use.
    GuiHarness h;
    std::unique_ptr<SoundManager> sounds;
    std::unique_ptr<ParticleManager> particles = std::make_unique<ParticleManager>();
    std::vector<std::string> names;

private:
    float mAudioDue = 0.0f;
    std::vector<int16_t> mMix = std::vector<int16_t>(2 * kRate);
};

} // namespace

TEST_F(SceneSounds, EveryPlayThatAWorldsSceneAsksForStarts)
{
    ASSERT_FALSE(names.empty());
    const struct {
        int world, finale;
        // Sounds asked for again and again within one stage, and how often in all.
        std::map<std::string, unsigned> repeated;
    } worlds[] = {
        {1, 11, {{"ray1", 4}, {"tree_chain", 4}, {"tree_ray", 4}}},
        {2, 11, {{"ray1", 5}, {"waterfall", 4}, {"waterfall_l", 4}}},
        {3, 10, {{"knock", 3}, {"statue_water", 4}}},
        {4, 8, {{"door", 4}, {"knock", 4}, {"light", 4}, {"island_su1", 4}, {"island_ds", 4}}},
        {5, 7, {{"vashkel_fire", 8}}},
    };
    for (const auto& w : worlds) {
        SCOPED_TRACE("world " + std::to_string(w.world));
        const std::map<std::string, Plays> plays = PlayWorld(w.world, w.finale);
        unsigned started = 0;
        for (const auto& [name, count] : plays) {
            started += count.started;
            EXPECT_EQ(count.dropped, 0u) << name << ": " << count.dropped << " of " << count.started + count.dropped
                                         << " plays found every voice busy and were not heard";
        }
        EXPECT_GT(started, 0u) << "the scene played no sound";
        for (const auto& [name, times] : w.repeated)
            EXPECT_EQ(plays.at(name).started + plays.at(name).dropped, times) << name << " was not asked for as often";
    }
}

// A new game's map: the door comes down and its four crystals light 0.7
// seconds apart, each with its two chimes.
TEST_F(SceneSounds, EveryCrystalOfTheMapsDoorChimes)
{
    MapScreen map;
    map.Load();
    map.SetStage(kMapDoorCloses);
    const std::map<std::string, Plays> before = Count();
    for (float t = 0.0f; t < 20.0f && map.GetSlide() > 0.0f; t += kFrame) {
        map.Run(kFrame);
        Mix();
    }
    ASSERT_EQ(map.GetCrystalCount(), 4);
    const std::map<std::string, Plays> plays = Since(before);
    for (const char* chime : {"door_crystal", "door_crystal1"}) {
        EXPECT_EQ(plays.at(chime).started + plays.at(chime).dropped, 4u) << chime;
        EXPECT_EQ(plays.at(chime).dropped, 0u)
            << chime << ": " << plays.at(chime).dropped << " of four crystals were not heard";
    }
}
