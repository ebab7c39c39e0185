// World 2's scene stage by stage, on the recording renderer and the in-memory
// sound device, with effects whose timing the tests set: what each stage
// shows and sounds, when its waited-on effects move it on, what Finish jumps
// to, the clear colour, and the finale's end.
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/scenes/WaterfallScene.h"
#include "support/CapturedStderr.h"
#include "support/SoundTestBed.h"
#include "support/SpriteHarness.h"
#include "support/TestFiles.h"
#include "support/VorbisEncoder.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The effects in the order of their places on the screen.
const char* const kEffects[] = {
    "waterfall_watfall",      "waterfall_spume",       "waterfall_sun_ray",     "waterfall_light1",
    "waterfall_light2",       "waterfall_light3",      "waterfall_light4",      "waterfall_ray_head1",
    "waterfall_ray_head2",    "waterfall_ray_head3",   "waterfall_ray_head4",   "waterfall_head_light",
    "waterfall_pillar_light", "waterfall_fog",         "waterfall_light31",     "waterfall_light32",
    "waterfall_light33",      "waterfall_rey_pillar1", "waterfall_rey_pillar2", "waterfall_crystal",
    "waterfall_crystal_m",
};
// Each name gets a short tone and an entry in scene.audio. TakeSounds counts starts only for these
// names.
const char* const kSounds[] = {"ray1",        "waterfall_l", "waterfall", "statue_l",     "ambient2",
                               "waterfall_p", "ray2",        "teleport",  "door_crystal2"};

// Each effect draws its 8 x 8 dots centred on a place of its own.
Vector2 EffectPlace(size_t i) { return Vector2(20.0f + 40.0f * static_cast<float>(i % 18), 560.0f + 20.0f * (i / 18)); }

// A name in waterfall_bk_ex.lua, with the top-left corner its picture is written at. StoneCut
// compares drawn quads against this corner.
struct Stone {
    const char* name;
    float x, y;
};
// Each stone is a 100 x 100 picture at a place of its own.
const Stone kStones[] = {
    {"Pillar", 700, 300},         {"WaterfallRock0", 10, 300}, {"WaterfallRock1", 160, 300},
    {"WaterfallRock2", 310, 300}, {"WaterfallHead0", 10, 100}, {"WaterfallHead1", 160, 100},
    {"RockHead0", 400, 10},       {"RockHead1", 500, 10},      {"RockHead2", 600, 10},
    {"RockHead3", 700, 10},       {"RockForehead", 400, 400},
};
// Width and height of stone.png. StoneCut expects a stone's bottom at its y plus this.
constexpr float kStoneSize = 100.0f;
// Where the leaves decoration hangs.
const Vector2 kLeafPlace(750.0f, 470.0f);

// One emitter at the place: a burst of `tenths` of a second whose dots live
// a fifth of a second, or a loop.
std::string Emitter(const Vector2& at, int tenths, bool loop = false)
{
    return "{ Sprite = { Image = 'dot.png', Pos = {" + std::to_string(at.x) + ", " + std::to_string(at.y) +
           "} }, PartSysLifeTime = " + std::to_string(tenths) + ", Loop = " + (loop ? "1" : "0") +
           ", ParticlesQuota = 8, PerSecond = 20, LifeTime = 20, RandDirection = 0, Velocity = 0 },";
}

class WaterfallSceneTest : public testing::Test {
protected:
    // Writes every data file, then loads the sounds, then makes and loads the scene.
    WaterfallSceneTest()
    {
        SpriteHarness::WritePicture("dot.png", 8, 8);
        SpriteHarness::WritePicture("stone.png", 100, 100);
        // A whole stone.png at (0, 0) is the backdrop, which is why a frame's first vertex has x
        // 0. It is followed by a Type 4 leaves entry with one 8 × 8 source rectangle at
        // kLeafPlace.
        WriteTestFile("waterfall_bk.lua", "waterfall_bk = { { Type = 0, Image = 'stone.png', Pos = {0, 0} },"
                                          "{ Type = 4, Image = 'dot.png', SrcRectList = { {0, 0, 8, 8, 0, 0} },"
                                          "  LeavesList = { {" +
                                              std::to_string(kLeafPlace.x) + ", " + std::to_string(kLeafPlace.y) +
                                              ", 0, 1, 0, 1, 1, 1, 1} } } }");
        std::string stones;
        for (const Stone& s : kStones)
            stones += std::string(s.name) + " = { Image = 'stone.png', Pos = {" + std::to_string(s.x) + ", " +
                      std::to_string(s.y) + "} }\n";
        WriteTestFile("waterfall_bk_ex.lua", stones);
        // Effects written with Loop = 1. Every other effect ends on its own.
        const std::set<std::string> loops = {"waterfall_watfall", "waterfall_spume",        "waterfall_sun_ray",
                                             "waterfall_light1",  "waterfall_light2",       "waterfall_light3",
                                             "waterfall_light4",  "waterfall_pillar_light", "waterfall_fog",
                                             "waterfall_light31", "waterfall_light32",      "waterfall_light33"};
        for (size_t i = 0; i < std::size(kEffects); ++i) {
            const std::string name = kEffects[i];
            const Vector2 at = EffectPlace(i);
            std::string emitters;
            // rfind at position 0 only matches at the start, so this is a prefix test for the four
            // ray heads.
            if (name.rfind("waterfall_ray_head", 0) == 0) {
                // Emitters 0 and 1 end at about 1.0 s, emitter 2 at about 0.5 s.
                emitters = Emitter(at, 8) + Emitter(at, 8) + Emitter(at, 3);
            } else if (name == "waterfall_crystal") {
                // Five that last, and emitter 5 ending at about 1.0 s.
                for (int k = 0; k < 5; ++k)
                    emitters += Emitter(at, 0, true);
                emitters += Emitter(at, 8);
            } else {
                // Any other effect is one emitter of 5 tenths, looping if it is listed in `loops`.
                emitters = Emitter(at, 5, loops.count(name) > 0);
            }
            WriteTestFile(name + ".particle", name + " = { " + emitters + " }");
        }
        std::string list = "scenelist = {";
        for (const char* sound : kSounds) {
            // 20 ms: over before the next frame's sounds are looked at.
            WriteSoundFile(std::string(sound) + ".ogg", MakeTone(0.02, 1, 44100, 440, 8000), 1, 44100);
            // Each sound joins scenelist under its own name and file.
            list += std::string("{ Name = '") + sound + "', File = '" + sound + ".ogg', Cache = 2 },";
        }
        WriteTestFile("scene.audio", list + "}");
        // Made once the files exist. LoadAudioList then reads the scenelist table from
        // scene.audio.
        sounds = std::make_unique<SoundManager>(&h.platform.window);
        sounds->LoadAudioList("scene.audio", "scenelist");
        scene = std::make_unique<WaterfallScene>();
        scene->Load();
    }
    ~WaterfallSceneTest() override
    {
        // The scene is destroyed before the sound manager whose sounds it starts. Both go before
        // particles and h.
        scene.reset();
        sounds.reset();
    }

    void Enter(int stage)
    {
        // played is cleared after SetStage, but TakeSounds still counts what SetStage started,
        // since wasPlaying is left as it was. A buffer already playing before Enter is not counted
        // again, and TakeSounds(0) renders no audio.
        scene->SetStage(stage);
        played.clear();
        TakeSounds(0.0f);
    }
    // One frame of dt seconds: the scene moves on, the sounds it started are
    // counted, and the sound device plays the frame.
    void Frame(float dt)
    {
        // Update runs first, so sounds this frame starts are counted before this dt of audio is
        // rendered.
        scene->Update(dt);
        TakeSounds(dt);
        elapsed += dt;
    }
    // Frames of dt until the condition holds or `limit` seconds have passed;
    // the time it took, or -1.
    template <typename Condition>
    float RunUntil(Condition done, float limit, float dt = 0.05f)
    {
        // The condition is checked before each frame, so one already true returns 0. Otherwise the
        // result is the time of the frames run, and t <= limit allows a last frame at the limit.
        for (float t = 0.0f; t <= limit; t += dt) {
            if (done())
                return t;
            Frame(dt);
        }
        return -1.0f;
    }
    void RunFor(float seconds, float dt = 0.05f)
    {
        // Half a frame of slack keeps float error from adding a frame. RunFor(1.0f) is 20 frames
        // of 0.05 s, and RunFor(1.02f, 0.03f) is 34 frames, 1.02 s.
        for (float t = 0.0f; t + dt * 0.5f < seconds; t += dt)
            Frame(dt);
    }
    bool Playing(const char* name)
    {
        // A sound the manager does not have reads as not playing.
        Sound* sound = sounds->GetByName(name, false);
        // Any one of the kBuffers buffers playing counts.
        for (uint16_t i = 0; sound && i < kBuffers; ++i)
            if (sound->IsPlaying(i))
                return true;
        return false;
    }
    // Counts the buffers that began to play since the last look, then plays
    // dt seconds of sound.
    void TakeSounds(float dt)
    {
        // A buffer counts as a new start when it plays now and did not at the last look. map's
        // operator[] gives a new name an all-false array, so a first look counts whatever is
        // playing.
        for (const char* name : kSounds) {
            Sound* sound = sounds->GetByName(name, false);
            for (uint16_t i = 0; i < kBuffers; ++i)
                if (sound->IsPlaying(i) && !wasPlaying[name][i])
                    ++played[name];
        }
        // Renders dt of audio at 44100 Hz, rounded. At 0.05 s that is 2205 samples, more than a 20
        // ms tone's 882.
        h.platform.audio.Render(static_cast<int>(std::lround(dt * 44100.0f)));
        // Taken after the render, so a buffer that finished during it reads false. A restart in
        // the next frame then counts again.
        for (const char* name : kSounds) {
            Sound* sound = sounds->GetByName(name, false);
            for (uint16_t i = 0; i < kBuffers; ++i)
                wasPlaying[name][i] = sound->IsPlaying(i);
        }
    }

    // The quads of one frame of the scene.
    std::vector<platform::Vertex> Frame()
    {
        return h.Drawn([&] { scene->Draw(); });
    }
    // The mean of a quad's four corners.
    static Vector2 Centre(const std::vector<platform::Vertex>& v, size_t q)
    {
        return Vector2((v[q].x + v[q + 1].x + v[q + 2].x + v[q + 3].x) / 4.0f,
                       (v[q].y + v[q + 1].y + v[q + 2].y + v[q + 3].y) / 4.0f);
    }
    bool EffectShown(const char* name)
    {
        // The effect's index in kEffects gives its place.
        size_t i = 0;
        while (std::string(kEffects[i]) != name)
            ++i;
        const Vector2 at = EffectPlace(i);
        const std::vector<platform::Vertex> v = Frame();
        for (size_t q = 0; q + 3 < v.size(); q += 4) {
            const Vector2 c = Centre(v, q);
            // Any quad within half a unit of the place counts, so one drawn dot is enough.
            if (std::fabs(c.x - at.x) < 0.5f && std::fabs(c.y - at.y) < 0.5f)
                return true;
        }
        return false;
    }
    // How far the stone's picture is cut from the top in this frame: 0 whole,
    // -1 not drawn. A stone drawn more than once gives its least cut.
    float StoneCut(const char* name)
    {
        const Stone* stone = nullptr;
        for (const Stone& s : kStones)
            if (std::string(s.name) == name)
                stone = &s;
        const std::vector<platform::Vertex> v = Frame();
        float cut = -1.0f;
        for (size_t q = 0; q + 3 < v.size(); q += 4) {
            float left = v[q].x, top = v[q].y, bottom = v[q].y;
            for (size_t k = q; k < q + 4; ++k) {
                left = std::min(left, v[k].x);
                top = std::min(top, v[k].y);
                bottom = std::max(bottom, v[k].y);
            }
            // Left and bottom must match the stone exactly, while the top may sit lower.
            // WaterfallHead0 (y 100) drawn from 151 to 200 gives a cut of 51.
            if (left == stone->x && bottom == stone->y + kStoneSize && (cut < 0.0f || top - stone->y < cut))
                cut = top - stone->y;
        }
        return cut;
    }
    // Only a whole stone counts as shown. A partly cut one gives false here, yet StoneCut does not
    // give -1 for it.
    bool StoneShown(const char* name) { return StoneCut(name) == 0.0f; }
    int RockHeadsShown()
    {
        int shown = 0;
        // Counts whole rock heads, 0 to 4.
        for (const char* name : {"RockHead0", "RockHead1", "RockHead2", "RockHead3"})
            shown += StoneShown(name);
        return shown;
    }
    Colour Clear() { return h.render->GetClearColour(); }

    SpriteHarness h;
    ParticleManager particles;
    std::unique_ptr<SoundManager> sounds;
    std::unique_ptr<WaterfallScene> scene;
    // How many buffers per sound Playing and TakeSounds look at.
    static constexpr uint16_t kBuffers = 4;
    // Starts per sound since the last Enter.
    std::map<std::string, int> played;
    // Each buffer's state at the last look, for TakeSounds' test of new starts.
    std::map<std::string, std::array<bool, kBuffers>> wasPlaying;
    // Total frame time since the fixture was made. Enter does not reset it.
    float elapsed = 0.0f;
};

void ExpectColour(const Colour& got, const Colour& want)
{
    // FLOAT_EQ allows only a few ulps, so these colours must come out as the constants themselves.
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
    EXPECT_FLOAT_EQ(got.a, want.a);
}

} // namespace

TEST_F(WaterfallSceneTest, EnteringTheWorldShowsEveryStoneAndNoEffectButTheSpumeUnderTheLeaves)
{
    Enter(0);
    // One frame of 0.1 s before looking.
    Frame(0.1f);
    for (const Stone& s : kStones)
        EXPECT_TRUE(StoneShown(s.name)) << s.name;
    for (const char* name : kEffects)
        EXPECT_EQ(EffectShown(name), std::string(name) == "waterfall_spume") << name;
    EXPECT_TRUE(played.empty());
    ExpectColour(Clear(), WaterfallScene::kDayColour);
    // The backdrop first, the leaves last, over everything the scene adds.
    const std::vector<platform::Vertex> v = Frame();
    ASSERT_GE(v.size(), 8u);
    // The backdrop's corner at x 0 is drawn first.
    EXPECT_EQ(v[0].x, 0.0f);
    // The last whole quad must be the leaves' dot.
    const Vector2 last = Centre(v, v.size() - 4);
    EXPECT_NEAR(last.x, kLeafPlace.x, 0.5f);
    EXPECT_NEAR(last.y, kLeafPlace.y, 0.5f);
    EXPECT_FALSE(scene->IsBusy());
}

TEST_F(WaterfallSceneTest, FourLightsKindleOneByOneUnderTheSunRayUntilFinished)
{
    Enter(1);
    EXPECT_EQ(played["ray1"], 1);
    std::vector<float> lit;
    for (int step = 1; step <= 4; ++step) {
        // Steps of 0.01 s fix each light's time to within a frame. elapsed carries on across the
        // four waits.
        ASSERT_GE(RunUntil([&] { return scene->GetStep() == step; }, 3.0f, 0.01f), 0.0f) << step;
        lit.push_back(elapsed);
    }
    // Waits of 0.8, 1.1, 1.1 and 2.1 s between lights.
    const float expected[] = {0.8f, 1.9f, 3.0f, 5.1f};
    // Each light comes in the first frame past its wait, which starts again
    // from that frame: up to a frame later than the last.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(lit[i], expected[i], 0.0105f * static_cast<float>(i + 1)) << "light " << i + 1;
    EXPECT_EQ(played["ray1"], 4) << "at the start and with each of the first three lights";
    RunFor(1.0f);
    // No further ray sound once all four lights are lit.
    EXPECT_EQ(played["ray1"], 4);
    for (const char* light : {"waterfall_light1", "waterfall_light2", "waterfall_light3", "waterfall_light4"})
        EXPECT_TRUE(EffectShown(light)) << light;
    EXPECT_TRUE(EffectShown("waterfall_sun_ray"));
    scene->Finish();
    // Finish hides the sun ray at once, with no frame between.
    EXPECT_FALSE(EffectShown("waterfall_sun_ray"));
}

TEST_F(WaterfallSceneTest, FinishShowsAllFourLightsAtOnceAndSilencesTheRay)
{
    Enter(1);
    EXPECT_TRUE(Playing("ray1"));
    scene->Finish();
    // Finish itself stops the sound, before any frame.
    EXPECT_FALSE(Playing("ray1"));
    EXPECT_EQ(scene->GetStep(), 4);
    RunFor(1.0f);
    EXPECT_EQ(scene->GetStep(), 4);
    // The lights that Finish shows bring no ray sounds of their own.
    EXPECT_EQ(played["ray1"], 1) << "only at the start";
    for (const char* light : {"waterfall_light1", "waterfall_light2", "waterfall_light3", "waterfall_light4"})
        EXPECT_TRUE(EffectShown(light)) << light;
}

TEST_F(WaterfallSceneTest, TwoRaysAStageTakeTheRockHeadsOneByOne)
{
    const struct {
        int stage;
        std::vector<int> counts; // rock heads shown, from the start
    } cases[] = {{2, {4, 3, 2}}, {3, {2, 1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        Enter(c.stage);
        // A short first frame before counting starts.
        Frame(0.01f);
        EXPECT_EQ(played["waterfall_l"], 1);
        std::vector<int> seen = {RockHeadsShown()};
        for (float t = 0.0f; t < 5.0f; t += 0.05f) {
            Frame(0.05f);
            // Only changes are recorded, so each entry is a new count of whole heads.
            if (RockHeadsShown() != seen.back())
                seen.push_back(RockHeadsShown());
        }
        EXPECT_EQ(seen, c.counts);
        EXPECT_EQ(scene->GetRockHeadCount(), c.counts.back());
        // The rock heads go from the last on.
        EXPECT_EQ(StoneShown("RockHead0"), c.stage == 2);
        EXPECT_FALSE(StoneShown("RockHead3"));
        EXPECT_EQ(played["waterfall_l"], 2) << "at the start and when the first ray ends, never a third time";
    }
}

TEST_F(WaterfallSceneTest, FinishTakesTheStagesRockHeadsAtOnce)
{
    for (int stage : {2, 3}) {
        Enter(stage);
        // The sound was started by Enter.
        EXPECT_TRUE(Playing("waterfall_l"));
        scene->Finish();
        EXPECT_FALSE(Playing("waterfall_l"));
        RunFor(3.0f);
        // After Finish, stage 2 is left with two heads and stage 3 with none.
        EXPECT_EQ(RockHeadsShown(), stage == 2 ? 2 : 0);
        EXPECT_FALSE(EffectShown(stage == 2 ? "waterfall_ray_head1" : "waterfall_ray_head3"));
        EXPECT_EQ(played["waterfall_l"], 1) << "only at the start";
    }
}

TEST_F(WaterfallSceneTest, AHeadAndThenItsRocksSlideAwayFromTheTopAndThenTheWaterFalls)
{
    // 0.03 s frames: the slides move 1.5 units a frame, past their end.
    Enter(4);
    EXPECT_EQ(played["waterfall"], 1);
    EXPECT_TRUE(StoneShown("WaterfallHead1"));
    EXPECT_FALSE(StoneShown("RockHead0"));
    RunFor(1.02f, 0.03f);
    // 34 frames × 1.5 = 51 units cut from WaterfallHead0's top, while WaterfallRock2 is still
    // whole.
    EXPECT_NEAR(StoneCut("WaterfallHead0"), 51.0f, 1.0f);
    EXPECT_EQ(StoneCut("WaterfallRock2"), 0.0f);
    // 100 more frames, about 4 s in all. The head is gone and the rock has begun to slide.
    RunFor(3.0f, 0.03f);
    EXPECT_EQ(StoneCut("WaterfallHead0"), -1.0f);
    EXPECT_EQ(played["waterfall"], 2) << "the rock begins to go four seconds in";
    RunFor(1.02f, 0.03f);
    const float cut = StoneCut("WaterfallRock2");
    // The rock is cut between 30 and 70 of its 100 units.
    EXPECT_GT(cut, 30.0f);
    EXPECT_LT(cut, 70.0f);
    RunFor(4.0f, 0.03f);
    EXPECT_EQ(StoneCut("WaterfallRock2"), -1.0f);
    // Once the rock is gone, the slide reports its end value.
    EXPECT_EQ(scene->GetRockSlide(), WaterfallScene::kSlideEnd);
    EXPECT_EQ(played["waterfall"], 2);
    EXPECT_TRUE(StoneShown("WaterfallRock0"));
    // No water yet in stage 4.
    EXPECT_FALSE(EffectShown("waterfall_watfall"));

    Enter(5);
    // Stage 5 starts with stage 4's head and rock already gone.
    EXPECT_FALSE(StoneShown("WaterfallHead0"));
    EXPECT_FALSE(StoneShown("WaterfallRock2"));
    // Looked for at every 0.03 s frame. The water shows about 8 s after entering stage 5.
    const float water = RunUntil([&] { return EffectShown("waterfall_watfall"); }, 10.0f, 0.03f);
    EXPECT_NEAR(water, 8.0f, 0.1f) << "the water falls once the rocks are gone";
    EXPECT_EQ(StoneCut("WaterfallRock0"), -1.0f);
    EXPECT_EQ(StoneCut("WaterfallRock1"), -1.0f);
    EXPECT_EQ(StoneCut("WaterfallHead1"), -1.0f);
    EXPECT_TRUE(StoneShown("RockForehead"));
    EXPECT_EQ(played["waterfall"], 2);
}

TEST_F(WaterfallSceneTest, FinishEndsTheSlidesAtOnceAndTheWaterStarts)
{
    Enter(4);
    EXPECT_TRUE(Playing("waterfall"));
    scene->Finish();
    EXPECT_FALSE(Playing("waterfall"));
    Frame(0.05f);
    EXPECT_EQ(StoneCut("WaterfallHead0"), -1.0f);
    EXPECT_EQ(StoneCut("WaterfallRock2"), -1.0f);
    // Stage 4's Finish removes only WaterfallHead0 and WaterfallRock2.
    EXPECT_TRUE(StoneShown("WaterfallRock1"));
    RunFor(1.0f);
    EXPECT_EQ(played["waterfall"], 1) << "only at the start";

    Enter(5);
    Frame(0.1f);
    // Finish 0.1 s into stage 5 starts the water and removes the remaining rocks without waiting.
    scene->Finish();
    Frame(0.05f);
    EXPECT_TRUE(EffectShown("waterfall_watfall"));
    for (const char* gone : {"WaterfallHead1", "WaterfallRock0", "WaterfallRock1"})
        EXPECT_EQ(StoneCut(gone), -1.0f) << gone;
}

TEST_F(WaterfallSceneTest, TheLaterStagesShowTheirEffectsAndFinishHidesTheirPassingOnes)
{
    const struct {
        int stage;
        const char* sound;
        std::vector<const char*> shown, afterFinish;
    } cases[] = {
        {6, "statue_l", {"waterfall_watfall", "waterfall_light1", "waterfall_head_light"}, {"waterfall_light4"}},
        {7, "ambient2", {"waterfall_watfall", "waterfall_light2", "waterfall_fog"}, {"waterfall_light3"}},
        {8,
         "waterfall_p",
         {"waterfall_light3", "waterfall_pillar_light", "waterfall_light31"},
         {"waterfall_pillar_light", "waterfall_light31"}},
        {9,
         "ray2",
         {"waterfall_light1", "waterfall_pillar_light", "waterfall_rey_pillar1", "waterfall_light31"},
         {"waterfall_pillar_light", "waterfall_light31"}},
        {10,
         "ray1",
         {"waterfall_pillar_light", "waterfall_rey_pillar2", "waterfall_light33"},
         {"waterfall_light33", "waterfall_watfall"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        // The cases run in order on one scene, each stage entered from the one before.
        Enter(c.stage);
        EXPECT_EQ(played[c.sound], 1);
        EXPECT_TRUE(Playing(c.sound));
        // No stone is left from here on.
        for (const Stone& s : kStones)
            EXPECT_EQ(StoneShown(s.name), std::string(s.name) == "Pillar") << s.name;
        // One frame, so looping effects have dots to draw.
        Frame(0.1f);
        std::set<std::string> before;
        for (const char* name : kEffects)
            if (EffectShown(name))
                before.insert(name);
        for (const char* name : c.shown)
            EXPECT_TRUE(before.count(name)) << name;
        // What the stage played is silenced: started again, it stops.
        sounds->GetByName(c.sound, false)->Play(false);
        scene->Finish();
        EXPECT_FALSE(Playing(c.sound));
        std::set<std::string> after;
        for (const char* name : kEffects)
            if (EffectShown(name))
                after.insert(name);
        for (const char* name : c.afterFinish)
            EXPECT_TRUE(after.count(name)) << name;
        // In every one of these stages, Finish hides the effects that only pass.
        for (const char* passing : {"waterfall_head_light", "waterfall_fog", "waterfall_rey_pillar1",
                                    "waterfall_rey_pillar2", "waterfall_sun_ray"})
            EXPECT_FALSE(after.count(passing)) << passing;
    }
}

TEST_F(WaterfallSceneTest, TheSecondBeamWaitsForTheFirstPillarRayAndTheLightsDieOut)
{
    // Stage 8 comes first, as in the story.
    Enter(8);
    Frame(0.1f);
    Enter(9);
    Frame(0.1f);
    EXPECT_FALSE(EffectShown("waterfall_light32"));
    EXPECT_TRUE(EffectShown("waterfall_light3") == false) << "light 3 is put out in this stage";
    // The second beam appears 0.4 to 1.2 s after stage 9's first frame.
    const float beam = RunUntil([&] { return EffectShown("waterfall_light32"); }, 3.0f);
    EXPECT_GT(beam, 0.4f);
    EXPECT_LT(beam, 1.2f);
    // The first beam no longer loops: it ends.
    EXPECT_GE(RunUntil([&] { return !EffectShown("waterfall_light31"); }, 3.0f), 0.0f);
    Enter(10);
    // One second into stage 10, none of the four lights shows.
    RunFor(1.0f);
    for (const char* light : {"waterfall_light1", "waterfall_light2", "waterfall_light3", "waterfall_light4"})
        EXPECT_FALSE(EffectShown(light)) << light;
}

TEST_F(WaterfallSceneTest, TheClearColourTurnsFromDayToEveningAtDusk)
{
    Enter(6);
    Frame(0.05f);
    ExpectColour(Clear(), WaterfallScene::kDayColour);
    Enter(7);
    // One second of 0.01 s frames into stage 7, the colour is about (0.5, 0.25, 0.75).
    RunFor(1.0f, 0.01f);
    EXPECT_NEAR(Clear().r, 0.5f, 0.01f);
    EXPECT_NEAR(Clear().g, 0.25f, 0.01f);
    EXPECT_NEAR(Clear().b, 0.75f, 0.01f);
    RunFor(1.5f, 0.01f);
    // After 2.5 s in all, it equals the evening colour.
    ExpectColour(Clear(), WaterfallScene::kEveningColour);
    Enter(7);
    Frame(0.05f);
    scene->Finish();
    Frame(0.05f);
    // Finish keeps the evening colour, and stage 8 keeps it too.
    ExpectColour(Clear(), WaterfallScene::kEveningColour);
    Enter(8);
    Frame(0.05f);
    ExpectColour(Clear(), WaterfallScene::kEveningColour);
}

TEST_F(WaterfallSceneTest, TheFinaleKeepsTheGameWaitingUntilItsCrystalHasShone)
{
    // Every stage before kFinale lets the game go on.
    for (int stage = 0; stage < WaterfallScene::kFinale; ++stage) {
        Enter(stage);
        Frame(0.05f);
        EXPECT_FALSE(scene->IsBusy()) << stage;
    }
    Enter(WaterfallScene::kFinale);
    EXPECT_EQ(played["teleport"], 1);
    EXPECT_TRUE(scene->IsBusy());
    Frame(0.05f);
    // The crystal shows, and its finale effect does not yet.
    EXPECT_TRUE(EffectShown("waterfall_crystal"));
    EXPECT_FALSE(EffectShown("waterfall_crystal_m"));
    scene->Finish(); // the finale has no end look to jump to
    // The door sound comes more than half a second in, when the crystal's ending emitter is done.
    const float door = RunUntil([&] { return played["door_crystal2"] > 0; }, 5.0f);
    EXPECT_GT(door, 0.5f);
    // Still busy after the door, while the finale effect runs.
    EXPECT_TRUE(scene->IsBusy());
    Frame(0.05f);
    EXPECT_TRUE(EffectShown("waterfall_crystal_m"));
    // IsBusy becomes false within 5 s of the door.
    const float done = RunUntil([&] { return !scene->IsBusy(); }, 5.0f);
    EXPECT_GT(done, 0.0f);
    EXPECT_EQ(played["door_crystal2"], 1);
    // The crystal's five looping emitters keep it drawn.
    EXPECT_TRUE(EffectShown("waterfall_crystal")) << "the crystal stays";
}

TEST_F(WaterfallSceneTest, AFinaleEffectThatNeverEndsHoldsTheWorldsEndNoLongerThanItsLimit)
{
    // The finale effect is rewritten as a loop, then a new scene is made so it loads the new file.
    // The assignment destroys the old scene.
    WriteTestFile("waterfall_crystal_m.particle", "waterfall_crystal_m = { " + Emitter(Vector2(5, 5), 5, true) + " }");
    scene = std::make_unique<WaterfallScene>();
    scene->Load();
    // Captures what is written to stderr from here on.
    CapturedStderr err;
    Enter(WaterfallScene::kFinale);
    // Runs to one second short of kFinaleLimit, in 0.1 s frames.
    RunFor(WaterfallScene::kFinaleLimit - 1.0f, 0.1f);
    EXPECT_TRUE(scene->IsBusy());
    const float over = RunUntil([&] { return !scene->IsBusy(); }, 5.0f, 0.1f);
    // The wait ends between half a second and a second and a half later.
    EXPECT_GE(over, 0.5f);
    EXPECT_LE(over, 1.5f);
    EXPECT_FALSE(scene->IsBusy());
    // Exactly one line names the effect file.
    EXPECT_EQ(err.CountLinesWith("waterfall_crystal_m.particle"), 1);
}

TEST_F(WaterfallSceneTest, EffectsWithoutTheirEmittersHoldNoStage)
{
    // Effects that hold no emitter at all: every waited-on one counts as ended.
    for (const char* name : kEffects)
        WriteTestFile(std::string(name) + ".particle", std::string(name) + " = {}");
    scene = std::make_unique<WaterfallScene>();
    scene->Load();
    Enter(2);
    RunFor(0.2f);
    // With no emitters, the heads still go within 0.2 s: two are left after stage 2 and none after
    // stage 3.
    EXPECT_EQ(scene->GetRockHeadCount(), 2);
    Enter(3);
    RunFor(0.2f);
    EXPECT_EQ(scene->GetRockHeadCount(), 0);
    Enter(WaterfallScene::kFinale);
    // Not busy even on entering the finale.
    EXPECT_FALSE(scene->IsBusy());
    RunFor(0.2f);
    // The door still sounds once within 0.2 s.
    EXPECT_EQ(played["door_crystal2"], 1);
}

TEST_F(WaterfallSceneTest, AStageOutsideTheStoryShowsOnlyTheBackgroundAndWaitsForNothing)
{
    // Before the first stage, past the last, and far past it.
    for (int stage : {-1, 12, 1000}) {
        SCOPED_TRACE(stage);
        Enter(stage);
        RunFor(0.5f);
        EXPECT_FALSE(scene->IsBusy());
        EXPECT_TRUE(played.empty());
        EXPECT_TRUE(StoneShown("Pillar"));
        EXPECT_FALSE(StoneShown("RockForehead"));
        for (const char* name : kEffects)
            EXPECT_EQ(EffectShown(name), std::string(name) == "waterfall_spume") << name;
        scene->Finish();
        // The clear colour follows stage < 7: day for -1, evening for 12 and 1000.
        ExpectColour(Clear(), stage < 7 ? WaterfallScene::kDayColour : WaterfallScene::kEveningColour);
    }
}
